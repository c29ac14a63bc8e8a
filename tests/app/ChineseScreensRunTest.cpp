// Every screen a player opens from the start screen, on a Chinese system,
// each one left with the back key. The screenshots stay in the build tree's
// artifacts folder (screens-zh) for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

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

struct Screen {
    std::string name;  // of the screenshot
    std::string open;  // the script line that opens it
    std::string view;  // what the dump lists while it is open
};

TEST(ChineseScreensRun, EveryScreenOpensInChineseAndTheBackKeyClosesIt) {
    TempDir dir;
    const fs::path shots = fs::path(TARNWICK_ARTIFACTS_DIR) / "screens-zh";
    fs::create_directories(shots);
    const std::vector<Screen> screens = {
        {"gun-shop", "click UINode/StartView/BtnA/GUNSTOREBtn", "ShopView"},
        {"wardrobe", "click UINode/StartView/BtnA/OUTFITSBtn", "OutfitsView"},
        {"wheel", "click UINode/StartView/BtnA/TurntableBtn", "TurntableView"},
        {"rank", "click UINode/StartView/EliteACCESSBtn", "AchievementView"},
        {"black-list", "click UINode/StartView/BlackListBtn", "BlackListView"},
        {"help", "click UINode/StartView/HelpBtn", "HelpView"},
        {"share", "click UINode/StartView/ShareBtn", "ShareSheet"},
    };
    // Each screen: open (a first opening may bring an interstitial: closed),
    // screenshot and dump, back, dump.
    std::string script = "3.9 screenshot " + (shots / "start.png").string() + "\n";
    double at = 4;
    for (const Screen& s : screens) {
        auto t = [&](double dt) { return std::to_string(at + dt); };
        script += t(0) + " " + s.open + "\n";
        script += t(0.6) + " ad close\n";
        // The goods screens grow their tiles in for most of a second after opening.
        script += t(1.4) + " screenshot " + (shots / (s.name + ".png")).string() + "\n";
        script += t(1.4) + " dump\n";
        script += t(1.5) + " back\n";
        script += t(2.2) + " dump\n";  // a closing screen slides away for half a second
        at += 2.4;
    }
    auto t = [&](double dt) { return std::to_string(at + dt); };
    // Cancelling the share leaves a message box, which the back key closes; on
    // the bare start screen it does nothing.
    script += t(-0.2) + " back\n";
    script += t(0) + " click UINode/StartView/BtnA/TapGameBtn\n";
    script += t(0.1) + " tap head\n";
    script += t(1.5) + " screenshot " + (shots / "play.png").string() + "\n";
    script += t(1.6) + " back\n";
    script += t(1.8) + " screenshot " + (shots / "pause.png").string() + "\n";
    script += t(1.8) + " dump\n";
    script += t(1.9) + " back\n";
    script += t(2.0) + " dump\n";
    script += t(2.1) + " quit\n";
    const fs::path file = dir.Write("zh.txt", script);
    auto run = RunTarnwick(
        dir, {"--headless", "--seed", "3", "--data-dir", (dir.Path() / "data").string(), "--script", file.string()},
        {"LANG=zh_CN.UTF-8", "LC_ALL=", "LC_MESSAGES="});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::vector<nlohmann::json> dumps;
    for (const auto& line : Lines(run.out)) {
        if (!line.empty() && line.front() == '{' && line.find("\"frame\"") != std::string::npos)
            dumps.push_back(nlohmann::json::parse(line)["game"]);
    }
    ASSERT_EQ(dumps.size(), 2 * screens.size() + 2) << run.out;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const auto& open = dumps[2 * i]["views"];
        const auto& after = dumps[2 * i + 1]["views"];
        EXPECT_TRUE(Has(open, screens[i].view)) << screens[i].name << ": " << open;
        EXPECT_FALSE(Has(after, screens[i].view)) << screens[i].name << " still open after back: " << after;
        EXPECT_TRUE(Has(after, "StartView")) << screens[i].name << ": " << after;
        EXPECT_TRUE(fs::exists(shots / (screens[i].name + ".png")));
    }
    EXPECT_TRUE(dumps[dumps.size() - 2]["isPause"].get<bool>())
        << "the back key in play pauses: " << dumps[dumps.size() - 2]["views"];
    EXPECT_FALSE(dumps.back()["isPause"].get<bool>()) << "and on the pause screen it resumes";
}

}  // namespace
