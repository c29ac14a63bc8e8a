// --autoplay: parsing, and runs of the built game played by the bot.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/app/ChildRun.h"

namespace {

namespace fs = std::filesystem;
using namespace tarnwick_test;

// Passed in by every Parse below, so these tests do not depend on the environment of the machine
// they run on.
const app::Environment kEnv{"/xdg", "/home/p"};

app::ParseResult Parse(std::vector<std::string> args) {
    return app::ParseCommandLine(args, kEnv);
}

TEST(AutoplayOption, IsOffUnlessGiven) {
    auto parsed = Parse({"--headless"});
    ASSERT_TRUE(std::holds_alternative<app::Options>(parsed));
    EXPECT_FALSE(std::get<app::Options>(parsed).autoplay);
}

TEST(AutoplayOption, TakesAnOptionalSkill) {
    struct Case {
        std::vector<std::string> args;
        float skill;
    };
    // Covers the option alone, with a separate value and with an equals sign, both ends of the
    // range 0 to 1, and another option before or after it.
    const std::vector<Case> cases = {
        {{"--autoplay"}, app::kDefaultAutoplaySkill},
        {{"--autoplay", "0.3"}, 0.3f},
        {{"--autoplay=1"}, 1.0f},
        {{"--autoplay", "0"}, 0.0f},
        {{"--autoplay", "--headless"}, app::kDefaultAutoplaySkill},
        {{"--headless", "--autoplay", "0.25", "--seed", "4"}, 0.25f},
    };
    for (const auto& c : cases) {
        auto parsed = Parse(c.args);
        // The error is fetched in the streamed message, which gtest evaluates on failure alone; on
        // a successful parse this std::get would throw.
        ASSERT_TRUE(std::holds_alternative<app::Options>(parsed))
            << c.args.size() << " args: " << std::get<app::CommandLineError>(parsed).message;
        const auto& options = std::get<app::Options>(parsed);
        // Tests that a skill is present, not that it is nonzero: the case with "0" has to pass
        // here as well.
        ASSERT_TRUE(options.autoplay);
        EXPECT_FLOAT_EQ(*options.autoplay, c.skill);
    }
    // The table above compares just the skill, so a parser that swallowed --headless and fell back
    // to the default would pass there.
    auto withNext = std::get<app::Options>(Parse({"--autoplay", "--headless"}));
    EXPECT_TRUE(withNext.headless) << "the next option is not taken as the skill";
}

TEST(AutoplayOption, RefusesAMalformedSkill) {
    // Values outside 0 to 1 on either side, a word, an empty value and a number with text after
    // it. "nan" has its own case because comparisons with NaN are false, so a test for too low or
    // too high would let it through.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{{"--autoplay", "1.5"},
                                                                               {"--autoplay", "-0.5"},
                                                                               {"--autoplay", "high"},
                                                                               {"--autoplay=nan"},
                                                                               {"--autoplay="},
                                                                               {"--autoplay", "0.5x"}}) {
        auto parsed = Parse(args);
        ASSERT_TRUE(std::holds_alternative<app::CommandLineError>(parsed)) << args.back();
        EXPECT_NE(std::get<app::CommandLineError>(parsed).message.find("--autoplay"), std::string::npos);
    }
}

TEST(AutoplayOption, IsInTheHelp) {
    EXPECT_NE(app::Usage().find("--autoplay"), std::string::npos);
}

// A minute of virtual time: the bot plays well past its first runs.
std::vector<std::string> Autoplay(const TempDir& dir, const std::string& seed, RunResult* result = nullptr) {
    auto run = RunTarnwick(dir, {"--headless", "--autoplay", "0.8", "--seed", seed, "--seconds", "120", "--data-dir",
                                 (dir.Path() / ("data" + seed)).string()});
    // EXPECT and not ASSERT, since gtest's fatal assertions cannot be used in a function that
    // returns a value. After a failure the caller still gets whatever lines were printed.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    if (result) *result = run;
    return Lines(run.out);
}

TEST(AutoplayRun, PrintsOneJsonLinePerRunEndingWithTheRunInProgress) {
    TempDir dir;
    RunResult run;
    const auto lines = Autoplay(dir, "21", &run);
    ASSERT_FALSE(lines.empty()) << run.err;
    int turns = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto report = nlohmann::json::parse(lines[i]);
        for (const char* key : {"run", "end", "level", "score", "turns", "headshots", "coins"}) {
            EXPECT_TRUE(report.contains(key)) << key << " in " << lines[i];
        }
        // Runs are numbered from 1 without gaps, so the first line holds run 1.
        EXPECT_EQ(report.at("run"), static_cast<int>(i) + 1);
        // Compares two truths, so it checks both directions. With three lines, the third must end
        // as "stopped" and the first two must not.
        EXPECT_EQ(report.at("end") == "stopped", i + 1 == lines.size()) << lines[i];
        turns += report.at("turns").get<int>();
    }
    // Summed over all the runs, so one short run does not fail the test, but a bot that hardly
    // plays does.
    EXPECT_GT(turns, 10) << run.out;
    for (const auto& line : Lines(run.err)) EXPECT_FALSE(line.starts_with("error: ")) << line;
}

TEST(AutoplayRun, TheSameSeedReplaysTheSameRuns) {
    TempDir dir;
    const auto a = Autoplay(dir, "8");
    // A data directory of its own, so that nothing the first run saved can influence the second.
    TempDir other;
    const auto b = Autoplay(other, "8");
    // Two empty outputs would be equal too, so the comparison needs at least one line to mean
    // anything.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

// What every speed-up of the frame loop, the physics and the bot must keep:
// the bot's run lines and the dumps between them, object trees included,
// are the same bytes for the same seed and script.
TEST(AutoplayRun, TheSameSeedAndScriptGiveTheSameLinesAndDumps) {
    TempDir dir;
    // All four dumps fall before the run's end at 55 seconds, and two of them include the object
    // tree.
    const auto script = dir.Write("dumps.txt", "5 dump tree\n20 dump\n35 dump tree\n50 dump\n");
    auto play = [&](const TempDir& data) {
        // Both runs write their output files into dir, the second over the first. That works
        // because RunTarnwick reads them into its result before it returns; the saved data is kept
        // apart in dataA and dataB.
        return RunTarnwick(dir, {"--headless", "--autoplay", "1", "--seed", "11", "--seconds", "55", "--script",
                                 script.string(), "--data-dir", data.Path().string()});
    };
    TempDir dataA, dataB;
    const auto a = play(dataA);
    const auto b = play(dataB);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    const auto lines = Lines(a.out);
    // Four dumps and at least one run line make five. The two searches below confirm that trees
    // and run lines are really there, so the final comparison covers both.
    ASSERT_GE(lines.size(), 5u) << a.out;
    EXPECT_NE(a.out.find("\"tree\""), std::string::npos);
    EXPECT_NE(a.out.find("\"run\""), std::string::npos);
    EXPECT_EQ(a.out, b.out);
}

TEST(AutoplayRun, AMalformedSkillExitsWithTwo) {
    TempDir dir;
    // 2 lies above the highest skill of 1. The refusal must name the option on stderr and leave
    // stdout empty, so that a reader of the JSON lines gets no stray text.
    auto run = RunTarnwick(dir, {"--headless", "--autoplay", "2", "--data-dir", dir.Path().string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--autoplay"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
}

}  // namespace
