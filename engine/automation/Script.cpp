/*
 * Parses a text of timed commands and runs them as the engine reaches their times. ParseScript
 * takes a line apart into time, command name and arguments, checks them against the registered
 * commands and stops at the first error, so a script is built whole or not at all. The resulting
 * Script keeps its events in file order, with one sorted index list for times in seconds and one
 * for frames. RunDue walks both lists with a cursor each, which only moves forward, so an event
 * runs at most once.
 */
#include "engine/automation/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/Engine.h"
#include "engine/automation/ScriptCommands.h"
#include "engine/core/Log.h"
#include "engine/resources/BoundedFile.h"

namespace engine {
namespace {

// The clock adds float steps, so 30 frames of 1/60 s may land a hair off 0.5.
constexpr double kTimeTolerance = 1e-6;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A '#' starts a comment only at the start of the line or after a space, so a
// path such as "Slot#2" survives.
std::string_view StripComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
    }
    return line;
}

// Splits off the first word; `rest` keeps everything after it, untouched but
// for leading spaces.
std::string_view TakeWord(std::string_view& rest) {
    rest = Trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && !IsSpace(rest[end])) ++end;
    std::string_view word = rest.substr(0, end);
    // Given "1.5s  open Slot", this returns "1.5s" and leaves "open Slot". Both are views into the
    // caller's text.
    rest = Trim(rest.substr(end));
    return word;
}

// Takes "120f" as frame 120, and "1.5s" or plain "1.5" as seconds. The number must fill the whole
// token, so "12xf" and a lone "f" are refused.
std::optional<ScriptTime> ParseTime(std::string_view token) {
    ScriptTime time;
    if (token.ends_with('f')) {
        token.remove_suffix(1);
        time.unit = ScriptTime::Unit::Frames;
        const char* end = token.data() + token.size();
        auto [ptr, ec] = std::from_chars(token.data(), end, time.frame);
        if (token.empty() || ec != std::errc{} || ptr != end || time.frame < 0) return std::nullopt;
        return time;
    }
    if (token.ends_with('s')) token.remove_suffix(1);
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, time.seconds);
    // from_chars also reads "nan" and "infinity", which would break the sorting or never come due,
    // hence the finite check.
    if (token.empty() || ec != std::errc{} || ptr != end || !std::isfinite(time.seconds) || time.seconds < 0) {
        return std::nullopt;
    }
    return time;
}

struct Match {
    std::string name;
    std::string_view args;
};

// The longest registered name made of the first words of `text`.
std::optional<Match> MatchCommand(std::string_view text, const ScriptCommands& commands) {
    std::optional<Match> best;
    std::string name;
    std::string_view rest = text;
    // With "open" and "open shop" registered, "open shop 3" first matches "open", then "open shop"
    // with "3" left as arguments. A miss does not end the search, as a longer name may exist where
    // its first word alone is no command. Words are joined by one space, however many the script
    // has between them.
    while (!rest.empty()) {
        std::string_view word = TakeWord(rest);
        if (!name.empty()) name += ' ';
        name += word;
        if (commands.Find(name)) best = Match{name, rest};
    }
    return best;
}

}  // namespace

Script::Script(std::vector<ScriptEvent> events) : events_(std::move(events)) {
    // The lists hold positions in events_, which is itself never reordered, so comparing two
    // positions tells which line came first. Events at 2s, 30f and 1s give bySeconds_ {2, 0} and
    // byFrame_ {1}. The sorts are stable so that equal times keep the order of the file.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        (events_[i].at.unit == ScriptTime::Unit::Seconds ? bySeconds_ : byFrame_).push_back(i);
    }
    std::stable_sort(bySeconds_.begin(), bySeconds_.end(),
                     [&](std::size_t a, std::size_t b) { return events_[a].at.seconds < events_[b].at.seconds; });
    std::stable_sort(byFrame_.begin(), byFrame_.end(),
                     [&](std::size_t a, std::size_t b) { return events_[a].at.frame < events_[b].at.frame; });
}

bool Script::Due(const ScriptEvent& event, const Engine& engine) const {
    // Counts the frame about to run: 120f is due once FrameCount() is 119.
    if (event.at.unit == ScriptTime::Unit::Frames) return engine.FrameCount() + 1 >= event.at.frame;
    return engine.Time().UnscaledTime() + kTimeTolerance >= event.at.seconds;
}

void Script::RunDue(Engine& engine, const ScriptCommands& commands) {
    // Asked again before each event, so a command that requests quitting also holds back those
    // already due after it.
    while (!engine.QuitRequested()) {
        bool secondsDue = nextSeconds_ < bySeconds_.size() && Due(events_[bySeconds_[nextSeconds_]], engine);
        bool frameDue = nextFrame_ < byFrame_.size() && Due(events_[byFrame_[nextFrame_]], engine);
        if (!secondsDue && !frameDue) return;
        // Seconds and frames cannot be compared with each other, so when both lists have an event
        // due, the one written earlier in the script goes first.
        bool takeSeconds = secondsDue && (!frameDue || bySeconds_[nextSeconds_] < byFrame_[nextFrame_]);
        const ScriptEvent& event = events_[takeSeconds ? bySeconds_[nextSeconds_++] : byFrame_[nextFrame_++]];
        // Looked up afresh, since the commands passed here need not be those the script was parsed
        // with. A name not found is logged and the script goes on.
        const auto* command = commands.Find(event.command);
        if (command && command->run) {
            command->run(engine, event.args);
        } else {
            Log::Error("script line " + std::to_string(event.line) + ": no command '" + event.command + "'");
        }
    }
}

// True at once for a script without events, and never reached if quitting left some unrun.
bool Script::Finished() const {
    return nextSeconds_ >= bySeconds_.size() && nextFrame_ >= byFrame_.size();
}

// Compares whole names: asking for "open" does not find "open shop".
bool Script::Uses(std::string_view command) const {
    return std::any_of(events_.begin(), events_.end(), [&](const ScriptEvent& e) { return e.command == command; });
}

ScriptResult ParseScript(std::string_view text, std::string_view fileName, const ScriptCommands& commands) {
    std::vector<ScriptEvent> events;
    int lineNumber = 0;
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        std::size_t newline = text.find('\n');
        // Without a final newline, find gives npos and substr takes all that is left. A carriage
        // return before the newline goes with the Trim below.
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);

        auto fail = [&](const std::string& message) {
            return ScriptError{std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + message};
        };
        std::string_view rest = Trim(StripComment(line));
        // Skipped lines have been counted already, so errors name the line an editor would show.
        if (rest.empty()) continue;

        std::string_view timeToken = TakeWord(rest);
        auto time = ParseTime(timeToken);
        if (!time) {
            return fail("bad time '" + std::string(timeToken) +
                        "' (expected seconds such as 1.5 or 1.5s, or a frame such as 120f)");
        }
        if (rest.empty()) return fail("missing command after the time");
        auto match = MatchCommand(rest, commands);
        if (!match) {
            std::string_view first = rest;
            return fail("unknown command '" + std::string(TakeWord(first)) + "'");
        }
        // Find cannot come back empty here, as MatchCommand has just found this name in the same
        // commands. A command without a validate function accepts any arguments.
        const auto& validate = commands.Find(match->name)->validate;
        if (auto error = validate ? validate(match->args) : std::nullopt) return fail(match->name + ": " + *error);
        events.push_back(ScriptEvent{*time, match->name, std::string(match->args), lineNumber});
    }
    return Script(std::move(events));
}

ScriptResult LoadScript(const std::filesystem::path& file, const ScriptCommands& commands) {
    // A folder would read as an empty script, a FIFO would block the start, a device such as /dev/zero not end.
    const FileRead read = ReadBoundedFile(file, kMaxScriptBytes);
    switch (read.problem) {
        case FileProblem::None:
            break;
        case FileProblem::Missing:
            return ScriptError{file.string() + ": cannot open the script"};
        case FileProblem::NotAFile:
            return ScriptError{file.string() + ": the script is not a file"};
        case FileProblem::TooLarge:
            return ScriptError{file.string() + ": the script is larger than " + std::to_string(kMaxScriptBytes >> 20) +
                               " MiB"};
        case FileProblem::Unreadable:
            return ScriptError{file.string() + ": cannot read the script (" + read.message + ")"};
    }
    // Set whenever the switch falls through. The events copy their names and arguments, so the
    // script does not depend on this text afterwards.
    const std::string& text = *read.bytes;
    return ParseScript(text, file.string(), commands);
}

}  // namespace engine
