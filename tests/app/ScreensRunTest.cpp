// One whole run through the real screens, driven by a script the way a
// player would: the loader, the start screen, play, a knock-off, the
// continue offer declined, game over, and the restart. The screenshots stay
// in the build tree's artifacts folder for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Image.h"
#include "tests/app/ChildRun.h"

namespace {

namespace fs = std::filesystem;
using namespace tarnwick_test;

bool Has(const nlohmann::json& list, const std::string& name) {
    for (const auto& item : list) {
        if (item == name) return true;
    }
    return false;
}

TEST(ScreensRun, LaunchPlayKnockedOffDeclineGameOverRestart) {
    TempDir dir;
    const fs::path shots = fs::path(TARNWICK_ARTIFACTS_DIR) / "screens";
    fs::create_directories(shots);
    // In time order: the dumps come out in this order.
    const std::vector<std::pair<std::string, std::string>> screen = {
        {"0", "0-first-frame"},     {"0.5", "1-loading"}, {"4", "2-start"},      {"6.5", "3-play"},
        {"7.5", "4-reward-pop-up"}, {"14", "5-continue"}, {"15", "6-game-over"}, {"17", "7-restart"}};
    std::string script;
    for (const auto& [at, name] : screen) {
        script += at + " screenshot " + (shots / (name + ".png")).string() + "\n";
        script += at + " dump\n";
    }
    // The first kill drops a helmet box whose offer covers the field until closed.
    script +=
        "4.1 click UINode/StartView/BtnA/TapGameBtn\n"
        "4.2 tap head\n"
        "8 click UINode/TipBoxView/closeBtn\n"
        "8.2 tap wide\n"
        "14.5 click UINode/ContinueCtrl/ContinueView/CloseBtn\n"
        "15.5 click UINode/GameOverView/RestartBtn\n"
        "17.2 quit\n";
    const fs::path file = dir.Write("run.txt", script);
    auto run = RunTarnwick(
        dir, {"--headless", "--seed", "3", "--data-dir", (dir.Path() / "data").string(), "--script", file.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::map<std::string, nlohmann::json> at;  // the dumps by screen name, in time order
    auto names = screen.begin();
    for (const auto& line : Lines(run.out)) {
        if (line.empty() || line.front() != '{' || names == screen.end()) continue;
        at[names->second] = nlohmann::json::parse(line);
        ++names;
    }
    ASSERT_EQ(at.size(), screen.size()) << run.out;
    for (const auto& [time, name] : screen) {
        auto image = engine::LoadImageFile(shots / (name + ".png"));
        ASSERT_TRUE(image.has_value()) << name;
        EXPECT_EQ(image->width, 720) << name;
        EXPECT_EQ(image->height, 1280) << name;
    }

    EXPECT_EQ(at["0-first-frame"]["scene"], "loading");
    // The very first picture already shows the loading screen, not an empty black frame.
    auto first = engine::LoadImageFile(shots / "0-first-frame.png");
    ASSERT_TRUE(first.has_value());
    const auto sky = first->At(360, 100);
    EXPECT_GT(sky.r + sky.g + sky.b, 60) << "black first frame";
    EXPECT_EQ(at["1-loading"]["scene"], "loading");
    const auto& start = at["2-start"]["game"];
    EXPECT_TRUE(Has(start["views"], "StartView")) << start;
    const auto& play = at["3-play"]["game"];
    EXPECT_GT(play["score"].get<int>(), 0) << play;  // the head shot landed
    EXPECT_FALSE(Has(play["views"], "StartView"));
    EXPECT_TRUE(Has(at["4-reward-pop-up"]["game"]["views"], "TipBoxView")) << at["4-reward-pop-up"];

    const auto& offer = at["5-continue"]["game"];
    ASSERT_TRUE(Has(offer["views"], "ContinueView")) << offer;
    EXPECT_TRUE(offer["gunman"]["knockedOff"].get<bool>());
    EXPECT_TRUE(Has(offer["viewTexts"]["ContinueView"], "(3/3)")) << offer["viewTexts"];

    const auto& over = at["6-game-over"]["game"];
    ASSERT_TRUE(Has(over["views"], "GameOverView")) << over;
    EXPECT_FALSE(Has(over["views"], "ContinueView"));
    EXPECT_TRUE(over["isGameOver"].get<bool>());
    EXPECT_TRUE(Has(over["viewTexts"]["GameOverView"], "level:1")) << over["viewTexts"];

    const auto& again = at["7-restart"]["game"];
    EXPECT_TRUE(Has(again["views"], "StartView")) << again;
    EXPECT_FALSE(Has(again["views"], "GameOverView"));
    EXPECT_EQ(again["score"], 0);
    EXPECT_EQ(again["level"], 1);
    EXPECT_FALSE(again["isGameOver"].get<bool>());
}

}  // namespace
