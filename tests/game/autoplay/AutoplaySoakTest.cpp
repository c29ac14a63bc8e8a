// The bot plays 2,000 turns of the real game, frames as fast as they go: the
// game must not crash, log no error, and keep its object count bounded
// across turns and scene reloads. Between runs it spends its coins in the gun
// shop and the wardrobe.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/run/GameController.h"
#include "tests/game/autoplay/AutoplayTestSupport.h"

namespace game {
namespace {

using autoplay_test::GameConfig;
using autoplay_test::Lines;
using autoplay_test::LogProblems;

constexpr int kTurns = 2000;

// The last n lines of a text, for a failure's message.
std::string LastLines(const std::string& text, std::size_t n) {
    const auto lines = Lines(text);
    std::string tail;
    for (std::size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i) tail += lines[i] + "\n";
    return tail;
}
// Far more than 2,000 turns need (about 2 s of play each): a stuck bot fails, it does not hang.
constexpr std::int64_t kMaxFrames = kTurns * 60 * 20;
// Objects a scene may hold beyond the first reload's count: a flight of stairs more or less.
constexpr std::size_t kLiveSlack = 200;

TEST(AutoplaySoak, TwoThousandTurnsWithoutErrorsOrLeaks) {
    LogProblems problems;
    std::ostringstream out;
    const auto began = std::chrono::steady_clock::now();
    AutoplaySession session({0.8f}, out, GameConfig(2024));
    engine::Engine& engine = session.GetEngine();

    // Live objects and components right after each game scene is built, and the most ever seen.
    std::vector<std::size_t> afterLoad;
    engine.Scenes().OnSceneLoaded([&](const std::string& name) {
        if (name == GameController::SCENE_NAME) afterLoad.push_back(engine::ObjectRegistry::Instance().LiveCount());
    });
    std::size_t peak = 0;
    bool reached = false;
    for (std::int64_t frame = 0; frame < kMaxFrames; ++frame) {
        if (session.Bot().Turns() >= kTurns) {
            reached = true;
            break;
        }
        session.Frame();
        if (frame % 60 == 0) peak = std::max(peak, engine::ObjectRegistry::Instance().LiveCount());
    }
    session.Quit();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    ASSERT_TRUE(reached) << "turns: " << session.Bot().Turns() << " in " << engine.FrameCount()
                         << " frames; last runs:\n"
                         << LastLines(out.str(), 3) << "state: " << engine.DumpState().dump();
    for (const auto& line : problems.errors) ADD_FAILURE() << "logged error: " << line;

    // Every run's line parses, and together they account for every turn.
    int turns = 0;
    int hits = 0;
    int highestLevel = 0;
    int coinsSpent = 0;
    int unlocks = 0;
    const auto lines = Lines(out.str());
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        const auto run = nlohmann::json::parse(line);
        turns += run.at("turns").get<int>();
        hits += run.at("hits").get<int>();
        highestLevel = std::max(highestLevel, run.at("level").get<int>());
        coinsSpent += run.at("coinsSpent").get<int>();
        unlocks += run.at("unlocks").get<int>();
    }
    EXPECT_EQ(turns, session.Bot().Turns());
    EXPECT_EQ(nlohmann::json::parse(lines.back()).at("end"), "stopped");
    EXPECT_GT(hits, 0);
    // Bosses are fought and levels left behind, not only ordinary enemies.
    EXPECT_GE(highestLevel, 4) << out.str();
    // The coins bought something.
    EXPECT_GT(coinsSpent, 0) << out.str();
    EXPECT_GT(unlocks, 0) << out.str();

    // Reloads bring nothing along: the object count after each one stays where the first left it.
    ASSERT_GE(afterLoad.size(), 3u) << "the runs should end in reloads";
    const std::size_t first = afterLoad[1];  // the first reload
    for (std::size_t i = 1; i < afterLoad.size(); ++i) {
        EXPECT_LE(afterLoad[i], first + kLiveSlack) << "after load " << i;
    }
    EXPECT_LE(peak, first * 4 + 1000) << "within play";

    RecordProperty("frames", static_cast<int>(engine.FrameCount()));
    RecordProperty("runs", session.Bot().RunsEnded());
    std::cout << "[ soak     ] " << kTurns << " turns, " << session.Bot().RunsEnded() << " runs, " << lines.size()
              << " lines, up to level " << highestLevel << ", " << coinsSpent << " coins spent on " << unlocks
              << " unlocks, " << engine.FrameCount() << " frames in " << seconds << " s; live objects after loads "
              << *std::min_element(afterLoad.begin() + 1, afterLoad.end()) << ".."
              << *std::max_element(afterLoad.begin() + 1, afterLoad.end()) << ", peak " << peak << "; "
              << problems.warnings.size() << " warnings\n";
}

}  // namespace
}  // namespace game
