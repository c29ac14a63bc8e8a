/*
 * Drives bot sessions with fixed seeds and judges them by the text they write, one JSON object per
 * run. Play is the shared path: it resets the process state, runs a session for a number of turns,
 * quits, and sums the parsed lines into Totals. The tests compare those totals, or the raw text,
 * between skills and repeats.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/sdk/SDKCtrl.h"
#include "tests/game/autoplay/AutoplayTestSupport.h"
#include "tests/support/ProcessState.h"

namespace game {
namespace {

using autoplay_test::GameConfig;
using autoplay_test::Lines;
using autoplay_test::LogProblems;

// The frame budget given to RunTurns, 108,000 frames: 1,800 a turn for the longest session here,
// 60 turns.
constexpr std::int64_t kMaxFrames = 60 * 60 * 30;

struct Totals {
    int turns = 0;
    int hits = 0;
    int headshots = 0;
    int runs = 0;
    std::string text;
};

// Plays `turns` turns, then stops the program; sums the runs' lines.
Totals Play(float skill, std::uint64_t seed, int turns) {
    std::ostringstream out;
    // Each session plays as a fresh launch: the once-per-launch interstitials are still to come.
    tarnwick::test::ResetProcessState();
    AutoplaySession session({skill}, out, GameConfig(seed));
    EXPECT_TRUE(session.RunTurns(turns, kMaxFrames)) << "skill " << skill << ": " << session.Bot().Turns() << " turns";
    // Quit writes the line of the run still in progress; reading the text before it would leave
    // that run's turns out of the sums.
    session.Quit();
    Totals totals;
    totals.text = out.str();
    for (const auto& line : Lines(totals.text)) {
        const auto run = nlohmann::json::parse(line);
        totals.turns += run.at("turns").get<int>();
        totals.hits += run.at("hits").get<int>();
        totals.headshots += run.at("headshots").get<int>();
        ++totals.runs;
    }
    return totals;
}

TEST(AutoPlayer, WellTimedTapsHitTheHead) {
    LogProblems problems;
    const Totals t = Play(1.0f, 5, 60);
    EXPECT_EQ(t.turns, 60);
    EXPECT_GE(t.hits, 57) << t.text;
    EXPECT_GE(t.headshots, 50) << t.text;
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.errors.empty()) << problems.errors.front();
}

TEST(AutoPlayer, RandomTapsMissMore) {
    const Totals skilled = Play(1.0f, 6, 60);
    const Totals random = Play(0.0f, 6, 60);
    EXPECT_LT(random.hits, skilled.hits) << random.text;
    EXPECT_LT(random.headshots, skilled.headshots);
}

TEST(AutoPlayer, TheSameSeedPlaysTheSameRuns) {
    const Totals a = Play(0.5f, 77, 40);
    const Totals b = Play(0.5f, 77, 40);
    EXPECT_EQ(a.text, b.text);
    // Two empty texts would be equal too, so at least one run must have been written.
    EXPECT_GE(a.runs, 1);
}

TEST(AutoPlayer, EachRunIsOneLineAndTheLastOneIsStopped) {
    std::ostringstream out;
    AutoplaySession session({0.8f}, out, GameConfig(3));
    ASSERT_TRUE(session.RunTurns(30, kMaxFrames));
    EXPECT_TRUE(session.Bot().InRun());
    // Taken before Quit, while the last run is still open: that run's line is the one added below.
    const int ended = session.Bot().RunsEnded();
    session.Quit();
    const auto lines = Lines(out.str());
    ASSERT_EQ(static_cast<int>(lines.size()), ended + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto run = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(run.at("run"), static_cast<int>(i) + 1);
        for (const char* key : {"level", "score", "turns", "headshots", "coins"}) EXPECT_TRUE(run.contains(key)) << key;
        // Compares two booleans, so "stopped" must stand on the last line and on no other: of 3
        // lines, only i = 2 gives 3 == 3.
        EXPECT_EQ(run.at("end") == "stopped", i + 1 == lines.size()) << lines[i];
    }
}

TEST(AutoPlayer, BotSeedsDifferFromTheRunSeedAndFromEachOther) {
    EXPECT_NE(AutoPlayer::BotSeed(1), AutoPlayer::BotSeed(2));
    EXPECT_NE(AutoPlayer::BotSeed(1), 1u);
    EXPECT_EQ(AutoPlayer::BotSeed(42), AutoPlayer::BotSeed(42));
}

}  // namespace
}  // namespace game
