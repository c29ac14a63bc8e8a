/*
 * Turns the program's arguments into either a filled Options value or one error message.
 * ParseCommandLine splits an argument into name and value, finds the name in the kOptions table,
 * uses the row's Value kind to decide whether the next argument belongs to it, and hands the text
 * to Apply, which converts and stores it. The first failure ends the parse. The data folder is
 * settled last, from the Environment passed in, so parsing itself never reads the process
 * environment.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string_view>

namespace app {
namespace {

enum class Id { Headless, Help, Seed, DataDir, Frames, Seconds, Script, Assets, Autoplay, Verify };

enum class Value { None, Required, Optional };

struct OptionInfo {
    std::string_view name;
    Id id;
    Value value;
};

// A new option needs an Id, a row here, a case in Apply and a line in Usage.
constexpr OptionInfo kOptions[] = {
    {"--headless", Id::Headless, Value::None},     {"--help", Id::Help, Value::None},
    {"--seed", Id::Seed, Value::Required},         {"--data-dir", Id::DataDir, Value::Required},
    {"--frames", Id::Frames, Value::Required},     {"--seconds", Id::Seconds, Value::Required},
    {"--script", Id::Script, Value::Required},     {"--assets", Id::Assets, Value::Required},
    {"--autoplay", Id::Autoplay, Value::Optional}, {"--verify", Id::Verify, Value::Required},
};

// Names must match exactly, so "--seeds" finds nothing. The pointer refers to the static table and
// stays valid.
const OptionInfo* FindOption(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const auto& option : kOptions) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// from_chars takes no leading '+' or spaces, and we insist the whole text is used.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "12x" fails because parsing stops at the x, and a number too large for T fails through ec.
    // For an unsigned T, "-1" is refused rather than wrapped.
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

CommandLineError BadValue(std::string_view option, std::string_view value, std::string_view expected) {
    return {std::string(option) + ": expected " + std::string(expected) + ", got '" + std::string(value) + "'"};
}

// Returns nothing on success. A repeated option overwrites the earlier one: "--seed 1 --seed 2"
// leaves 2.
std::optional<CommandLineError> Apply(Options& options, const OptionInfo& option, std::string_view value) {
    switch (option.id) {
        case Id::Headless:
            options.headless = true;
            break;
        case Id::Help:
            options.help = true;
            break;
        case Id::Seed:
            if (auto seed = ParseNumber<std::uint64_t>(value)) {
                options.seed = *seed;
            } else {
                return BadValue(option.name, value, "an unsigned 64-bit integer");
            }
            break;
        case Id::DataDir:
        case Id::Script:
        case Id::Assets:
        case Id::Verify:
            // Reached with "--script=" or an empty argument. For the data folder and the script,
            // an empty path already means "not given", so it must not be stored.
            if (value.empty()) return CommandLineError{std::string(option.name) + ": expected a path, got nothing"};
            if (option.id == Id::DataDir) options.dataDir = value;
            if (option.id == Id::Script) options.script = value;
            if (option.id == Id::Assets) options.assetsDir = value;
            if (option.id == Id::Verify) options.verify = value;
            break;
        case Id::Frames: {
            auto frames = ParseNumber<std::int64_t>(value);
            if (!frames || *frames < 0) return BadValue(option.name, value, "a whole number of frames, 0 or more");
            options.frames = *frames;
            break;
        }
        case Id::Seconds: {
            auto seconds = ParseNumber<double>(value);
            // from_chars accepts "inf" and "nan" for a double, and NaN would pass the "< 0" test,
            // hence the finite check.
            if (!seconds || !std::isfinite(*seconds) || *seconds < 0) {
                return BadValue(option.name, value, "a number of seconds, 0 or more");
            }
            options.seconds = *seconds;
            break;
        }
        case Id::Autoplay: {
            // Empty can only mean that no value was given, since ParseCommandLine refuses an
            // explicitly empty one first.
            if (value.empty()) {
                options.autoplay = kDefaultAutoplaySkill;
                break;
            }
            auto skill = ParseNumber<float>(value);
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too.
            if (!skill || !(*skill >= 0 && *skill <= 1)) return BadValue(option.name, value, "a skill from 0 to 1");
            options.autoplay = *skill;
            break;
        }
    }
    return std::nullopt;
}

// Per the XDG rules an unset, empty or relative XDG_DATA_HOME is ignored.
std::optional<std::filesystem::path> DefaultDataDir(const Environment& env) {
    if (!env.xdgDataHome.empty() && std::filesystem::path(env.xdgDataHome).is_absolute()) {
        return std::filesystem::path(env.xdgDataHome) / "tarnwick";
    }
    if (!env.home.empty()) return std::filesystem::path(env.home) / ".local" / "share" / "tarnwick";
    return std::nullopt;
}

}  // namespace

Environment Environment::FromProcess() {
    Environment env;
    // getenv returns null for an unset variable, which a std::string cannot be assigned from; the
    // field then stays empty, and DefaultDataDir reads that as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) env.xdgDataHome = xdg;
    if (const char* home = std::getenv("HOME")) env.home = home;
    return env;
}

ParseResult ParseCommandLine(std::span<const std::string> args, const Environment& env) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        // Absent and empty differ: "--script" may still take the next argument, while "--script="
        // has an empty value and takes none.
        std::optional<std::string_view> value;
        // Only the first '=' splits, so "--data-dir=/a=b" gives "/a=b". Without the leading "--"
        // the argument stays whole, and "x=1" is reported in full.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const OptionInfo* option = FindOption(name);
        if (!option) {
            if (!arg.starts_with("-")) return CommandLineError{"unexpected argument '" + std::string(arg) + "'"};
            return CommandLineError{"unknown option '" + std::string(name) + "'"};
        }
        if (option->value == Value::None && value) {
            return CommandLineError{std::string(option->name) + ": takes no value"};
        }
        // An optional value is the next argument unless that is another option
        // ("-0.5" is still taken, so that it is refused as a value).
        if (option->value == Value::Optional && !value && i + 1 < args.size()) {
            std::string_view next = args[i + 1];
            // Advancing i consumes the value, so the loop does not read it again as an argument of
            // its own.
            if (!next.starts_with("--") && next != "-h") value = args[++i];
        }
        // Apply would take an empty text for a missing value and quietly use the default skill.
        if (option->value == Value::Optional && value && value->empty()) {
            return BadValue(option->name, *value, "a value after '='");
        }
        if (option->value == Value::Required && !value) {
            // "--script --headless" is far more likely a forgotten value than a file name.
            if (i + 1 >= args.size() || std::string_view(args[i + 1]).starts_with("--")) {
                return CommandLineError{std::string(option->name) + ": missing value"};
            }
            value = args[++i];
        }
        if (auto error = Apply(options, *option, value.value_or(""))) return *error;
    }
    // Help needs no data folder, so it works with neither variable set. It is tested after the
    // loop, so a bad argument anywhere still gives an error.
    if (options.help) return options;
    if (options.dataDir.empty()) {
        auto dataDir = DefaultDataDir(env);
        if (!dataDir) return CommandLineError{"--data-dir: not given, and neither XDG_DATA_HOME nor HOME is set"};
        options.dataDir = *dataDir;
    }
    return options;
}

// The default skill is spelled out in this text, so a change to kDefaultAutoplaySkill has to be
// repeated here.
std::string Usage() {
    return "Usage: tarnwick [options]\n"
           "\n"
           "  --headless         no window; a virtual clock of 1/60 s per frame, as fast as possible\n"
           "  --seed N           seed for every random draw (default: a fresh one, logged at start)\n"
           "  --data-dir DIR     where saves live (default: $XDG_DATA_HOME/tarnwick,\n"
           "                     else $HOME/.local/share/tarnwick)\n"
           "  --frames N         stop after N frames\n"
           "  --seconds S        stop after S seconds of unscaled time (with --frames: first reached wins)\n"
           "  --script FILE      play the input script FILE (see README, \"Input scripts\")\n"
           "  --assets DIR       load assets from DIR instead of the built-in folder\n"
           "  --autoplay [SKILL] let the bot play: SKILL (0 to 1, default 0.8) is the chance that\n"
           "                     a tap is well timed; one JSON line per run on standard output\n"
           "  --verify FILE      replay the run record FILE headless; one JSON line; exit 0 when it\n"
           "                     reproduces its claim, 3 when it does not, 2 when it is malformed\n"
           "  --help             show this help\n"
           "\n"
           "Options take their value as \"--opt value\" or \"--opt=value\".\n";
}

std::uint64_t ChooseSeed(const Options& options) {
    // Tests for presence, not value, so "--seed 0" is honoured.
    if (options.seed) return *options.seed;
    std::random_device device;
    // Each draw gives 32 bits, and two fill the seed: 1 as the high half and 2 as the low give
    // 4294967298. The widening must come before the shift, as shifting a 32-bit value by 32 is
    // undefined.
    return (std::uint64_t{device()} << 32) | device();
}

}  // namespace app
