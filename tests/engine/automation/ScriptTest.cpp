/*
 * Checks the automation script from text to effect. Parsing turns each line into an event with a
 * time, a command, its arguments and a line number, or gives one error naming the source and line.
 * Running means calling RunDue before each engine frame, which carries out the events that have
 * come due. The fixture holds the command table that both steps need, and its "mark" command notes
 * when each event ran, so the tests can compare order and timing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/automation/Script.h"
#include "engine/automation/ScriptCommands.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Scheduler.h"

namespace {

using engine::ScriptTime;

// The built-ins plus "mark <label>", which records when it ran, and a
// two-word "ad watch" beside a one-word "ad".
struct Fixture {
    // One run of "mark". Events run between frames, so beforeFrame is the number of the frame
    // about to run, counted from 1.
    struct Mark {
        std::string label;
        std::int64_t beforeFrame;
        double unscaledTime;
    };

    Fixture() {
        // The action captures this, so a fixture must stay where it was built while its commands
        // are in use. No argument check is given, so the label is taken as it stands.
        commands.Register("mark", nullptr, [this](engine::Engine& e, std::string_view label) {
            marks.push_back({std::string(label), e.FrameCount() + 1, e.Time().UnscaledTime()});
        });
        // The two "ad" commands have no action because they are only parsed here, never run.
        commands.Register("ad", engine::ScriptCommands::RequiredText("ad action"), nullptr);
        commands.Register("ad watch", engine::ScriptCommands::NoArguments(), nullptr);
    }

    engine::Script Parse(std::string_view text) {
        auto result = engine::ParseScript(text, "s.txt", commands);
        if (auto* error = std::get_if<engine::ScriptError>(&result)) {
            ADD_FAILURE() << error->message;
            return {};
        }
        return std::get<engine::Script>(std::move(result));
    }

    // Plays the script over `frames` frames of `delta` seconds.
    void Play(engine::Script& script, int frames, float delta = 1.0f / 60) {
        // The quit request is looked at only before an iteration, so the frame after a scripted
        // quit is still called. HeadlessDriver differs there: it skips that frame.
        for (int i = 0; i < frames && !eng.QuitRequested(); ++i) {
            script.RunDue(eng, commands);
            eng.Frame(delta);
        }
    }

    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const auto& m : marks) labels.push_back(m.label);
        return labels;
    }

    engine::ScriptCommands commands = engine::ScriptCommands::WithBuiltins();
    std::vector<Mark> marks;
    engine::Engine eng;
};

TEST(ScriptParse, TimeTokens) {
    struct Case {
        std::string token;
        ScriptTime::Unit unit;
        double seconds;
        std::int64_t frame;
    };
    // A bare number and the suffix s both mean seconds, and f means a frame number. The field of
    // the other unit is left at 0 in the table and not compared.
    const Case cases[] = {
        {"0", ScriptTime::Unit::Seconds, 0, 0},      {"0.5", ScriptTime::Unit::Seconds, 0.5, 0},
        {"1.5s", ScriptTime::Unit::Seconds, 1.5, 0}, {"2s", ScriptTime::Unit::Seconds, 2, 0},
        {"120f", ScriptTime::Unit::Frames, 0, 120},  {"0f", ScriptTime::Unit::Frames, 0, 0},
    };
    Fixture f;
    for (const auto& c : cases) {
        auto script = f.Parse(c.token + " tap");
        ASSERT_EQ(script.Events().size(), 1u) << c.token;
        const auto& at = script.Events()[0].at;
        EXPECT_EQ(at.unit, c.unit) << c.token;
        if (c.unit == ScriptTime::Unit::Seconds) {
            EXPECT_DOUBLE_EQ(at.seconds, c.seconds) << c.token;
        } else {
            EXPECT_EQ(at.frame, c.frame) << c.token;
        }
    }
}

TEST(ScriptParse, CommentsBlankLinesAndArguments) {
    Fixture f;
    // A # starts a comment at the start of a line or after a space, but within a word it is text,
    // so Shop/Slot#2 keeps it. Spaces inside a path are kept, while those before a trailing
    // comment are dropped, as is the carriage return of a Windows line end.
    auto script = f.Parse(
        "# a comment\n"
        "\n"
        "   \t\n"
        "0.5 tap                 # trailing comment\n"
        "1s click UINode/Start View/BtnA   # a path with a space\n"
        "2 click Shop/Slot#2\r\n"
        "120f dump\n"
        "2.5   dump    tree\n"
        "3 screenshot shot.png\n"
        "3.5 timescale 0.5\n"
        "4 quit");
    const auto& events = script.Events();
    ASSERT_EQ(events.size(), 8u);
    struct Expected {
        std::string command;
        std::string args;
        int line;
    };
    const Expected expected[] = {
        {"tap", "", 4},      {"click", "UINode/Start View/BtnA", 5}, {"click", "Shop/Slot#2", 6}, {"dump", "", 7},
        {"dump", "tree", 8}, {"screenshot", "shot.png", 9},          {"timescale", "0.5", 10},    {"quit", "", 11},
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].command, expected[i].command) << i;
        EXPECT_EQ(events[i].args, expected[i].args) << i;
        EXPECT_EQ(events[i].line, expected[i].line) << i;
    }
    EXPECT_TRUE(script.Uses("quit"));
    EXPECT_FALSE(script.Uses("mark"));
}

TEST(ScriptParse, LongestCommandNameWins) {
    Fixture f;
    // "ad" also matches the start of "ad watch", so the longer name has to be tried first, or
    // "watch" would end up as an argument. The number of spaces between the two words does not
    // matter.
    auto script = f.Parse("1 ad watch\n2 ad   close\n3 ad  watch  \n");
    ASSERT_EQ(script.Events().size(), 3u);
    EXPECT_EQ(script.Events()[0].command, "ad watch");
    EXPECT_EQ(script.Events()[0].args, "");
    EXPECT_EQ(script.Events()[1].command, "ad");
    EXPECT_EQ(script.Events()[1].args, "close");
    EXPECT_EQ(script.Events()[2].command, "ad watch");
}

TEST(ScriptParse, EmptyTextIsAnEmptyScript) {
    Fixture f;
    EXPECT_TRUE(f.Parse("").Events().empty());
    // A script without events counts as finished before anything has run.
    EXPECT_TRUE(f.Parse("# only\n\n").Finished());
}

TEST(ScriptParse, ErrorsCarryFileAndLine) {
    struct Case {
        std::string text;
        std::string prefix;
        std::string mentions;
    };
    // Frame numbers must be whole, which refuses 1.5f, and times must be finite and not negative.
    // A comment is cut off before arguments are checked, so "1 click # nothing" lacks its argument
    // just as "1 click" does. Arguments are checked while parsing, so a bad one is reported before
    // any event runs.
    const std::vector<Case> cases = {
        {"0 tap\n1 jump\n", "s.txt:2: ", "unknown command 'jump'"},
        {"x tap", "s.txt:1: ", "bad time 'x'"},
        {"\n\n-1 tap", "s.txt:3: ", "bad time '-1'"},
        {"1.5f tap", "s.txt:1: ", "bad time"},
        {"f tap", "s.txt:1: ", "bad time"},
        {"s tap", "s.txt:1: ", "bad time"},
        {"nan tap", "s.txt:1: ", "bad time"},
        {"inf tap", "s.txt:1: ", "bad time"},
        {"1ms tap", "s.txt:1: ", "bad time"},
        {"1", "s.txt:1: ", "missing command"},
        {"1 # just a comment", "s.txt:1: ", "missing command"},
        {"1 tap now", "s.txt:1: ", "tap: unexpected argument 'now'"},
        {"1 quit 3", "s.txt:1: ", "quit"},
        {"1 click", "s.txt:1: ", "click: missing"},
        {"1 click # nothing", "s.txt:1: ", "click: missing"},
        {"1 dump everything", "s.txt:1: ", "dump"},
        {"1 screenshot", "s.txt:1: ", "screenshot: missing"},
        {"1 screenshot shot.jpg", "s.txt:1: ", "screenshot"},
        {"1 timescale", "s.txt:1: ", "timescale: missing"},
        {"1 timescale -1", "s.txt:1: ", "timescale"},
        {"1 timescale fast", "s.txt:1: ", "timescale"},
        {"1 ad", "s.txt:1: ", "ad: missing"},
        {"1 ad watch now", "s.txt:1: ", "ad"},
        {"1 drag 0 0 10", "s.txt:1: ", "drag: expected X1 Y1 X2 Y2 SECONDS"},
        {"1 drag 0 0 10 10 -1", "s.txt:1: ", "drag"},
        {"1 drag 0 0 10 10 0.5 1", "s.txt:1: ", "drag"},
        {"1 drag a b c d e", "s.txt:1: ", "drag"},
    };
    Fixture f;
    for (const auto& c : cases) {
        auto result = engine::ParseScript(c.text, "s.txt", f.commands);
        ASSERT_TRUE(std::holds_alternative<engine::ScriptError>(result)) << c.text;
        const auto& message = std::get<engine::ScriptError>(result).message;
        EXPECT_TRUE(message.starts_with(c.prefix)) << c.text << " -> " << message;
        EXPECT_NE(message.find(c.mentions), std::string::npos) << c.text << " -> " << message;
    }
}

TEST(ScriptLoad, ReadsAFileAndNamesItInErrors) {
    Fixture f;
    // The process id keeps test processes running at the same time from sharing a file.
    auto path = std::filesystem::temp_directory_path() / ("script_test_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(path);
        out << "0 tap\n\n2 nope\n";
    }
    auto result = engine::LoadScript(path, f.commands);
    std::filesystem::remove(path);
    ASSERT_TRUE(std::holds_alternative<engine::ScriptError>(result));
    EXPECT_EQ(std::get<engine::ScriptError>(result).message, path.string() + ":3: unknown command 'nope'");

    // The file has been removed by now, so the same path serves as the missing one.
    auto missing = engine::LoadScript(path, f.commands);
    ASSERT_TRUE(std::holds_alternative<engine::ScriptError>(missing));
    EXPECT_NE(std::get<engine::ScriptError>(missing).message.find(path.string()), std::string::npos);
}

TEST(ScriptRun, EventsRunBeforeTheFirstFrameThatReachesTheirTime) {
    struct Case {
        std::string time;
        std::int64_t beforeFrame;
    };
    // A time in seconds is due once that much time has passed. After 30 frames 0.5 s is reached,
    // so the event runs before frame 31; 0.51 s needs 31 frames and runs before frame 32. A frame
    // time names the frame itself: 120f runs before frame 120. Both 0f and 1f mean the first
    // frame.
    const Case cases[] = {
        {"0", 1}, {"0f", 1}, {"1f", 1}, {"2f", 2}, {"120f", 120}, {"0.5", 31}, {"1s", 61}, {"0.51", 32}, {"0.001", 2},
    };
    for (const auto& c : cases) {
        Fixture f;
        auto script = f.Parse(c.time + " mark");
        f.Play(script, 200);
        ASSERT_EQ(f.marks.size(), 1u) << c.time;
        EXPECT_EQ(f.marks[0].beforeFrame, c.beforeFrame) << c.time;
        EXPECT_TRUE(script.Finished());
    }
}

TEST(ScriptRun, SecondsUseUnscaledTime) {
    Fixture f;
    // A time scale of 0 stops scaled time, so a script that followed it would never reach the
    // second event. The mark still comes before frame 61.
    auto script = f.Parse("0 timescale 0\n1 mark");
    f.Play(script, 100);
    ASSERT_EQ(f.marks.size(), 1u);
    EXPECT_EQ(f.marks[0].beforeFrame, 61);
    EXPECT_NEAR(f.marks[0].unscaledTime, 1.0, 1e-4);
    EXPECT_EQ(f.eng.Time().TimeScale(), 0.0f);
}

TEST(ScriptRun, OrderIsTimeThenFileOrder) {
    Fixture f;
    auto script = f.Parse(
        "1 mark a\n"
        "0.5 mark b\n"
        "0.5 mark c\n"
        "30f mark d\n"
        "31f mark e\n"
        "0.5 mark f\n");
    f.Play(script, 100);
    // 30f comes before frame 30, so d leads. The events at 0.5 s and the one at 31f all fall
    // before frame 31 and so keep their order in the file, which puts e between c and f. The event
    // at 1 s is last, though its line is first.
    EXPECT_EQ(f.Labels(), (std::vector<std::string>{"d", "b", "c", "e", "f", "a"}));
}

TEST(ScriptRun, SeveralDueInOneFrameRunInTimeOrder) {
    Fixture f;
    auto script = f.Parse("0.7 mark late\n0.2 mark early\n");
    // Frames of a whole second make both events due at once, before frame 2. The later time stands
    // first in the text, so file order alone would give the wrong result.
    f.Play(script, 3, 1.0f);
    ASSERT_EQ(f.Labels(), (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(f.marks[0].beforeFrame, 2);
    EXPECT_EQ(f.marks[1].beforeFrame, 2);
}

TEST(ScriptRun, QuitStopsTheEventsAfterIt) {
    Fixture f;
    auto script = f.Parse("1 mark a\n1 quit\n1 mark b\n");
    f.Play(script, 100);
    EXPECT_TRUE(f.eng.QuitRequested());
    EXPECT_EQ(f.eng.ExitCode(), 0);
    EXPECT_EQ(f.Labels(), (std::vector<std::string>{"a"}));
    // The mark after the quit was due at the same moment but is held back, so the script still has
    // an event left.
    EXPECT_FALSE(script.Finished());
}

TEST(ScriptRun, TapAndClickQueueInput) {
    for (std::string line : {"0 tap", "0 click UINode/Start View/Btn"}) {
        Fixture f;
        auto script = f.Parse(line);
        // RunDue is called without a frame, so the queued input is still there to be seen.
        script.RunDue(f.eng, f.commands);
        EXPECT_TRUE(f.eng.GetInput().HasQueued()) << line;
    }
}

TEST(ScriptRun, DumpPrintsOneJsonLine) {
    for (std::string line : {"0 dump", "0 dump tree"}) {
        Fixture f;
        auto script = f.Parse(line);
        testing::internal::CaptureStdout();
        script.RunDue(f.eng, f.commands);
        std::string out = testing::internal::GetCapturedStdout();
        ASSERT_FALSE(out.empty()) << line;
        EXPECT_EQ(out.back(), '\n') << line;
        // The first newline has to be the last character, which proves that the output is a single
        // line.
        EXPECT_EQ(out.find('\n'), out.size() - 1) << line;
        // No frame runs between the printed dump and this one, so the two states must be equal.
        // The flag asks for the object tree, as "dump tree" does.
        EXPECT_EQ(nlohmann::json::parse(out), f.eng.DumpState(line.ends_with("tree"))) << line;
    }
}

// Waits far longer than the test runs, so a routine started from it is still pending when the
// state is dumped.
engine::Routine WaitLong() {
    co_await engine::WaitSeconds{100};
}

// Each counter counts its own kind: two delayed calls and three step sequences.
TEST(ScriptRun, DumpCountsDelayedCallsAndStepSequencesApart) {
    Fixture f;
    engine::GameObject& owner = f.eng.CreateObject("owner");
    // The delay of 100 s keeps both calls pending over the single frame below. The counts differ,
    // 2 and 3, so counters that were swapped or added together would show.
    for (int i = 0; i < 2; ++i) f.eng.Calls().Schedule(owner.Id(), "call" + std::to_string(i), 100, [] {});
    for (int i = 0; i < 3; ++i) f.eng.Routines().Start(owner.Id(), WaitLong());
    f.eng.Frame(1.0f / 60);
    const nlohmann::json state = f.eng.DumpState(false);
    EXPECT_EQ(state["delayedCalls"], 2);
    EXPECT_EQ(state["routines"], 3);
}

TEST(ScriptRun, ScreenshotWarnsUntilARendererTakesOver) {
    Fixture f;
    auto script = f.Parse("0 screenshot a.png\n2f screenshot b.png\n");
    std::vector<std::string> warnings;
    // The sink stays in place to the end of the test, which lets the last check see that the
    // replaced action adds no warning.
    engine::ScopedLogSink sink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning && line.find("screenshot") != std::string_view::npos) {
            warnings.emplace_back(line);
        }
    });
    // Only the event at time 0 is due here, so one warning is expected although the script takes
    // two screenshots.
    script.RunDue(f.eng, f.commands);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("screenshot skipped: no renderer in this build"), std::string::npos);

    // The action is looked up when the event runs, so a late replacement counts.
    Fixture g;
    std::vector<std::string> shots;
    EXPECT_TRUE(g.commands.ReplaceAction("screenshot",
                                         [&](engine::Engine&, std::string_view file) { shots.emplace_back(file); }));
    // A name that was never registered is refused, not added.
    EXPECT_FALSE(g.commands.ReplaceAction("nothing", nullptr));
    auto replaced = g.Parse("0 screenshot a.png\n2f screenshot b.png\n");
    // Three frames are enough to reach the event at 2f.
    g.Play(replaced, 3);
    EXPECT_EQ(shots, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
