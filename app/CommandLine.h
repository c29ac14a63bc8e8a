#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    // Absent: pick one at start (and log it so the run can be replayed).
    std::optional<std::uint64_t> seed;
    std::filesystem::path dataDir;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::filesystem::path script;  // empty: no script
    std::optional<std::filesystem::path> assetsDir;
    // Present: the autoplay bot plays, with this chance (0 to 1) that a tap is well timed.
    std::optional<float> autoplay;
    // Present: replay this run record headless and say whether it holds (nothing else runs).
    std::optional<std::filesystem::path> verify;
};

// The bot's skill when --autoplay comes without a value.
inline constexpr float kDefaultAutoplaySkill = 0.8f;

// What the parser may read of the process environment, so parsing stays pure.
struct Environment {
    std::string xdgDataHome;
    std::string home;

    static Environment FromProcess();
};

struct CommandLineError {
    std::string message;  // one line naming the option
};

using ParseResult = std::variant<Options, CommandLineError>;

// `args` excludes the program name.
ParseResult ParseCommandLine(std::span<const std::string> args, const Environment& env);

std::string Usage();

// The seed the options ask for, or a fresh one from the system.
std::uint64_t ChooseSeed(const Options& options);

}  // namespace app
