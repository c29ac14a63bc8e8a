// The bot plays until every reward path has paid (helmet offers, the
// treasure-box button, goal claims, the prize wheel, both spins of a lucky
// draw), under the sanitizers of the test build: no error may be logged, and
// the live objects and tweens stay bounded across the scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/run/GameController.h"
#include "tests/game/autoplay/AutoplayTestSupport.h"

namespace game {
namespace {

using autoplay_test::GameConfig;
using autoplay_test::Lines;
using autoplay_test::LogProblems;

// At least this much play, then until every path has paid (a black list needs five levels), within the limit.
constexpr double kMinSeconds = 120;
// 144000 frames, or 40 minutes of play at 60 frames a second; reaching it without every path paid
// fails the test.
constexpr std::int64_t kMaxFrames = 60 * 60 * 40;
// How many more live objects than after the second recorded load a later load may leave.
constexpr std::size_t kLiveSlack = 200;
constexpr std::size_t kTweenSlack = 40;
// Tweens alive at once in play: effects, floating labels, pulsing buttons and the screens' animations.
constexpr std::size_t kTweensInPlay = 500;

// Two draw spins are asked for because a lucky draw has two; for the other paths a single payment
// is enough.
bool AllPaid(const RewardTally& t) {
    return t.freeHelmets > 0 && t.treasureCoins > 0 && t.goalsClaimed > 0 && t.wheelSpins > 0 && t.drawSpins >= 2;
}

// Adds the rewards of one JSON line to the sum. The lookups use at(), which throws on a missing
// key, so a renamed field stops the test instead of counting as zero.
void Add(RewardTally& sum, const nlohmann::json& r) {
    sum.freeHelmets += r.at("helmets").get<int>();
    sum.treasureCoins += r.at("treasureBox").get<int>();
    sum.wheelSpins += r.at("wheel").at("spins").get<int>();
    sum.wheelCoins += r.at("wheel").at("coins").get<int>();
    sum.drawSpins += r.at("luckdraw").at("spins").get<int>();
    sum.drawCoins += r.at("luckdraw").at("coins").get<int>();
    sum.drawGuns += r.at("luckdraw").at("guns").get<int>();
    sum.goalsClaimed += r.at("goals").at("claimed").get<int>();
    sum.goalPoints += r.at("goals").at("points").get<int>();
}

TEST(RewardsSoak, TheBotCrossesEveryRewardPathWithoutErrorsOrLeaks) {
    // Made before the session, so that its start-up falls within the watch too.
    LogProblems problems;
    // The session goes on writing its lines here while it plays, so the stream is declared first
    // and outlives it.
    std::ostringstream out;
    const auto began = std::chrono::steady_clock::now();
    AutoplaySession session({0.9f, 7}, out, GameConfig(7));
    engine::Engine& engine = session.GetEngine();

    std::vector<std::size_t> objectsAfterLoad;
    std::vector<std::size_t> tweensAfterLoad;
    // Other scenes are skipped, so that the counts compare the same scene with itself from load to
    // load.
    engine.Scenes().OnSceneLoaded([&](const std::string& name) {
        if (name != GameController::SCENE_NAME) return;
        objectsAfterLoad.push_back(engine::ObjectRegistry::Instance().LiveCount());
        tweensAfterLoad.push_back(engine.Tweens().ActiveCount());
    });
    std::size_t peakObjects = 0;
    std::size_t peakTweens = 0;
    RewardTally seen;
    std::int64_t frame = 0;
    for (; frame < kMaxFrames; ++frame) {
        session.Frame();
        // Sampling once in 60 frames keeps the repeated parsing of the whole output affordable.
        // The peaks are therefore peaks of the samples, and the loop can break on a sampled frame
        // only.
        if (frame % 60 != 0) continue;
        peakObjects = std::max(peakObjects, engine::ObjectRegistry::Instance().LiveCount());
        peakTweens = std::max(peakTweens, engine.Tweens().ActiveCount());
        // Started from zero each time, because the lines are summed from the first one again;
        // keeping the old sum would count them twice.
        seen = {};
        for (const auto& line : Lines(out.str())) Add(seen, nlohmann::json::parse(line).at("rewards"));
        // Rewards of the stretch still being played are not in a line yet, so the bot's open tally
        // is added. Wheel coins, draw coins and goal points are not taken from it and count once
        // they are in a line.
        const RewardTally& open = session.Bot().CurrentRewards();
        seen.freeHelmets += open.freeHelmets;
        seen.treasureCoins += open.treasureCoins;
        seen.goalsClaimed += open.goalsClaimed;
        seen.wheelSpins += open.wheelSpins;
        seen.drawSpins += open.drawSpins;
        if (AllPaid(seen) && engine.Time().UnscaledTime() >= kMinSeconds) break;
    }
    session.Quit();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    // Each logged error becomes a failure of its own and the checks below still run.
    for (const auto& line : problems.errors) ADD_FAILURE() << "logged error: " << line;
    EXPECT_TRUE(AllPaid(seen)) << out.str();
    EXPECT_GT(seen.wheelCoins + seen.drawCoins + seen.treasureCoins, 0);
    EXPECT_GT(seen.goalPoints, 0);

    // Stops the test here, since the code below reads index 1 and needs a later load to compare
    // with it.
    ASSERT_GE(objectsAfterLoad.size(), 3u) << "levels and runs end in reloads";
    // The second recorded load is the baseline for all later ones, and the first is left out.
    // Comparing with a fixed load instead of the previous one lets a slow leak add up: 50 objects
    // more per load pass at first, but five loads after the baseline the surplus is 250, above the
    // slack of 200.
    for (std::size_t i = 1; i < objectsAfterLoad.size(); ++i) {
        EXPECT_LE(objectsAfterLoad[i], objectsAfterLoad[1] + kLiveSlack) << "objects after load " << i;
        EXPECT_LE(tweensAfterLoad[i], tweensAfterLoad[1] + kTweenSlack) << "tweens after load " << i;
    }
    // Much looser than the bound after a load, because objects come and go during play: a baseline
    // of 500 allows a peak of 3000.
    EXPECT_LE(peakObjects, objectsAfterLoad[1] * 4 + 1000);
    EXPECT_LE(peakTweens, kTweensInPlay) << "within play";

    // The printed ranges start at the second load, like the checks above.
    std::cout << "[ soak     ] " << frame << " frames (" << engine.Time().UnscaledTime() << " s) in " << seconds
              << " s; helmets " << seen.freeHelmets << ", treasure " << seen.treasureCoins << ", goals "
              << seen.goalsClaimed << ", wheel " << seen.wheelSpins << ", draw " << seen.drawSpins
              << "; objects after loads " << *std::min_element(objectsAfterLoad.begin() + 1, objectsAfterLoad.end())
              << ".." << *std::max_element(objectsAfterLoad.begin() + 1, objectsAfterLoad.end()) << " (peak "
              << peakObjects << "), tweens " << *std::min_element(tweensAfterLoad.begin() + 1, tweensAfterLoad.end())
              << ".." << *std::max_element(tweensAfterLoad.begin() + 1, tweensAfterLoad.end()) << " (peak "
              << peakTweens << ")\n";
}

}  // namespace
}  // namespace game
