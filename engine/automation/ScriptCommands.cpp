/*
 * Reads and checks the arguments of input script commands, and keeps the table from a command name
 * to its validator and action. Validators judge the text while a script is parsed; actions later
 * receive the text itself, not parsed values, so the number helpers here serve both sides and must
 * agree. WithBuiltins fills a table, which hosts can then extend or override. Tap, drag, click and
 * back only queue input on the engine, while the focus commands share one object that outlives a
 * single command.
 */
#include "engine/automation/ScriptCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/AppFocus.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// A negative number is refused, but "-0" passes because it does not compare below zero.
std::optional<float> ParseNonNegative(std::string_view text) {
    float value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The number must use up the whole text: "2x" stops at the x, so ptr is short of end and
    // nothing is returned. from_chars also reads "inf" and "nan", which the finite test turns
    // away.
    if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

// As ParseNonNegative, but negative values pass, since coordinates may lie on either side of the
// origin. from_chars ignores the locale, so the decimal mark is a point on any machine, and it
// skips no leading blanks.
std::optional<float> ParseFloat(std::string_view text) {
    float value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "X Y": two numbers separated by spaces.
std::optional<std::pair<float, float>> ParsePoint(std::string_view text) {
    // Splits at the first blank and leaves the rest to ParseFloat. "10 20 30" gives "10" and "20
    // 30"; the second stops at its inner space and is refused, so a third number cannot slip
    // through.
    const auto space = text.find_first_of(" \t");
    if (space == std::string_view::npos) return std::nullopt;
    std::string_view rest = text.substr(space);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    auto x = ParseFloat(text.substr(0, space));
    auto y = ParseFloat(rest);
    if (!x || !y) return std::nullopt;
    return std::pair{*x, *y};
}

// Numbers separated by spaces or tabs; nothing unless there are exactly `count`.
std::optional<std::vector<float>> ParseNumbers(std::string_view text, std::size_t count) {
    std::vector<float> numbers;
    while (!text.empty()) {
        const auto start = text.find_first_not_of(" \t");
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        // The last number has no blank after it, so find_first_of gives npos, the largest size_t,
        // and min turns that into the text's length.
        const auto end = std::min(text.find_first_of(" \t"), text.size());
        auto value = ParseFloat(text.substr(0, end));
        if (!value) return std::nullopt;
        numbers.push_back(*value);
        text.remove_prefix(end);
    }
    // Too few and too many both fail here, so callers may index up to count - 1 without a check of
    // their own.
    if (numbers.size() != count) return std::nullopt;
    return numbers;
}

bool EndsWithPng(std::string_view file) {
    if (file.size() < 4) return false;
    // The length test above must come first: with a shorter name the unsigned subtraction would
    // wrap round.
    std::string_view ext = file.substr(file.size() - 4);
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(ext[0]) == '.' && lower(ext[1]) == 'p' && lower(ext[2]) == 'n' && lower(ext[3]) == 'g';
}

// The window focus a script (or a replayed run) takes away and gives back.
struct ScriptedFocus {
    // Both focus commands ask the engine for this type, because the pause hold taken by "focus
    // lost" lives in the AppFocus and has to be released through the same one.
    explicit ScriptedFocus(Engine&) {}
    AppFocus focus;
};

}  // namespace

ScriptCommands::Validator ScriptCommands::NoArguments() {
    return [](std::string_view args) -> std::optional<std::string> {
        if (!args.empty()) return "unexpected argument '" + std::string(args) + "'";
        return std::nullopt;
    };
}

ScriptCommands::Validator ScriptCommands::RequiredText(std::string what) {
    // The lambda owns its copy of the wording, since the validator is called long after this
    // function has returned.
    return [what = std::move(what)](std::string_view args) -> std::optional<std::string> {
        if (args.empty()) return "missing " + what;
        return std::nullopt;
    };
}

void ScriptCommands::Register(std::string name, Validator validate, Action run) {
    // An existing entry loses both its validator and its action; use ReplaceAction to keep the
    // validator.
    commands_.insert_or_assign(std::move(name), Command{std::move(validate), std::move(run)});
}

bool ScriptCommands::ReplaceAction(std::string_view name, Action run) {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    // An unknown name adds no entry.
    auto it = commands_.find(name);
    if (it == commands_.end()) return false;
    it->second.run = std::move(run);
    return true;
}

// The pointer leads into the map: adding other commands leaves it valid, but it must not outlive
// this table.
const ScriptCommands::Command* ScriptCommands::Find(std::string_view name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

ScriptCommands ScriptCommands::WithBuiltins() {
    ScriptCommands commands;
    // "tap": the play field's touch area; "tap X Y": whatever is topmost at that design point.
    commands.Register(
        "tap",
        [](std::string_view args) -> std::optional<std::string> {
            // This tests whether a point was read, not its values, so "tap 0 0" is accepted.
            if (args.empty() || ParsePoint(args)) return std::nullopt;
            return "unexpected argument '" + std::string(args) + "' (expected nothing, or X Y in layout units)";
        },
        [](Engine& engine, std::string_view args) {
            if (auto point = ParsePoint(args)) {
                engine.GetInput().QueueTap(Vec3{point->first, point->second, 0});
            } else {
                engine.GetInput().QueueTap();
            }
        });
    // "drag X1 Y1 X2 Y2 SECONDS": a finger drawn across the design space.
    commands.Register(
        "drag",
        [](std::string_view args) -> std::optional<std::string> {
            auto numbers = ParseNumbers(args, 5);
            // The order matters: element 4 exists only once ParseNumbers has succeeded. Only the
            // seconds are barred from being negative.
            if (!numbers || (*numbers)[4] < 0) {
                return "expected X1 Y1 X2 Y2 SECONDS (layout units, seconds of 0 or more), got '" + std::string(args) +
                       "'";
            }
            return std::nullopt;
        },
        [](Engine& engine, std::string_view args) {
            // The five zeros keep the indexes below in range even if the action is handed text its
            // validator did not pass.
            const std::vector<float> n = ParseNumbers(args, 5).value_or(std::vector<float>(5, 0));
            engine.GetInput().QueueDrag({n[0], n[1], 0}, {n[2], n[3], 0}, n[4]);
        });
    // Parsing only checks that a path is given, not that it names something in the scene.
    commands.Register("click", RequiredText("scene path"),
                      [](Engine& engine, std::string_view path) { engine.GetInput().QueueClick(std::string(path)); });
    commands.Register(
        "dump",
        [](std::string_view args) -> std::optional<std::string> {
            if (!args.empty() && args != "tree") return "expected nothing or 'tree', got '" + std::string(args) + "'";
            return std::nullopt;
        },
        [](Engine& engine, std::string_view args) {
            // One line per dump, flushed, so a reader piping stdout sees it at once.
            // Names and texts come from data files and may hold anything: a broken
            // UTF-8 sequence is replaced, not thrown on.
            std::cout << engine.DumpState(args == "tree").dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                      << '\n'
                      << std::flush;
        });
    commands.Register(
        "screenshot",
        [](std::string_view file) -> std::optional<std::string> {
            if (file.empty()) return "missing file name";
            if (!EndsWithPng(file)) return "screenshot file must end in .png, got '" + std::string(file) + "'";
            return std::nullopt;
        },
        [](Engine&, std::string_view) { Log::Warning("screenshot skipped: no renderer in this build"); });
    // The back key (Escape).
    commands.Register("back", NoArguments(),
                      [](Engine& engine, std::string_view) { engine.GetInput().QueueKey(Key::Escape); });
    commands.Register("quit", NoArguments(), [](Engine& engine, std::string_view) { engine.RequestQuit(0); });
    // The window losing and getting back its focus: the application pause a phone makes.
    commands.Register("focus lost", NoArguments(), [](Engine& engine, std::string_view) {
        // A second "focus lost" in a row does nothing, because AppFocus acts only when its paused
        // state changes.
        engine.Service<ScriptedFocus>().focus.SetFocused(engine, false);
    });
    commands.Register("focus back", NoArguments(), [](Engine& engine, std::string_view) {
        engine.Service<ScriptedFocus>().focus.SetFocused(engine, true);
    });
    commands.Register(
        "timescale",
        [](std::string_view args) -> std::optional<std::string> {
            if (args.empty()) return "missing time scale";
            // Zero is allowed. Script times in seconds are unscaled, so later events still come
            // due.
            if (!ParseNonNegative(args)) return "expected a time scale of 0 or more, got '" + std::string(args) + "'";
            return std::nullopt;
        },
        [](Engine& engine, std::string_view args) { engine.Time().SetTimeScale(ParseNonNegative(args).value_or(1)); });
    return commands;
}

}  // namespace engine
