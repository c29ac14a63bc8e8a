// Every screen a player reaches, in English and in Chinese, each shot taken
// the way a player sees it: no label may be drawn wider than its box, the
// panel under it or the screen. The screenshots stay in the build tree's
// artifacts folder (labels-en, labels-zh) for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ChildRun.h"

namespace {

namespace fs = std::filesystem;
using namespace tarnwick_test;

struct Language {
    const char* name;
    const char* locale;
};

class LabelFitRun : public ::testing::TestWithParam<Language> {};

// The script: a screenshot of every screen, each followed by a dump a few
// frames later (the dump reports the last picture's labels).
std::string WalkEveryScreen(const fs::path& shots, std::vector<std::string>& names) {
    std::string script;
    auto shot = [&](double at, const std::string& name) {
        names.push_back(name);
        script += std::to_string(at) + " screenshot " + (shots / (name + ".png")).string() + "\n";
        script += std::to_string(at + 0.05) + " dump\n";
    };
    auto line = [&](double at, const std::string& command) { script += std::to_string(at) + " " + command + "\n"; };
    shot(0.5, "loading");
    shot(3.9, "start");
    const std::vector<std::pair<std::string, std::string>> fromStart = {
        {"gun-shop", "UINode/StartView/BtnA/GUNSTOREBtn"}, {"wardrobe", "UINode/StartView/BtnA/OUTFITSBtn"},
        {"wheel", "UINode/StartView/BtnA/TurntableBtn"},   {"rank", "UINode/StartView/EliteACCESSBtn"},
        {"black-list", "UINode/StartView/BlackListBtn"},   {"help", "UINode/StartView/HelpBtn"},
        {"ranking", "UINode/StartView/RankBtn"},           {"share", "UINode/StartView/ShareBtn"},
    };
    double at = 4;
    for (const auto& [name, button] : fromStart) {
        line(at, "click " + button);
        line(at + 0.6, "ad close");  // a first opening may bring an interstitial
        shot(at + 1.4, name);
        line(at + 1.6, "back");
        at += 2.4;
    }
    line(at - 0.2, "back");  // the message box a cancelled share leaves
    // The score ranking's week tab.
    line(at, "click UINode/StartView/RankBtn");
    line(at + 1, "click UINode/CheckRankView/tabs/WeekTab");
    shot(at + 2, "ranking-week");
    line(at + 2.2, "back");
    at += 3;
    // The rank screen's goal pages and rank list.
    const std::string rank = "UINode/AchievementCtrl/";
    line(at, "click UINode/StartView/EliteACCESSBtn");
    line(at + 1, "click " + rank + "AchievementView/HitAndKillBtn_1");
    shot(at + 2, "goals-kills");
    line(at + 2.2, "click " + rank + "HitAndKillView/ToggleA/Tab1");
    shot(at + 3, "goals-headshots");
    line(at + 3.2, "click " + rank + "HitAndKillView/ToggleA/Tab2");
    shot(at + 4, "goals-levels");
    line(at + 4.2, "click " + rank + "HitAndKillView/BackBtn");
    line(at + 5, "click " + rank + "AchievementView/HelpBtn");
    shot(at + 6, "rank-list");
    line(at + 6.2, "back");
    line(at + 6.8, "back");
    at += 8;
    // A run: play, paused, the helmet offer, a knock-off, the continue offer, game over.
    line(at, "click UINode/StartView/BtnA/TapGameBtn");
    line(at + 0.1, "tap head");
    shot(at + 2, "play");
    line(at + 2.2, "back");
    shot(at + 2.6, "pause");
    line(at + 2.8, "back");
    shot(at + 4.2, "helmet-offer");
    line(at + 4.6, "click UINode/TipBoxView/closeBtn");
    line(at + 4.8, "tap wide");
    shot(at + 11.6, "continue");
    line(at + 12.1, "click UINode/ContinueCtrl/ContinueView/CloseBtn");
    shot(at + 13.1, "game-over");
    // The ad network's page behind its banner.
    line(at + 13.4, "click UINode/AdBanner");
    shot(at + 14.4, "banner-page");
    line(at + 14.6, "ad close");
    line(at + 15, "quit");
    return script;
}

TEST_P(LabelFitRun, NoLabelIsDrawnWiderThanItsPanelOrTheScreen) {
    const Language& language = GetParam();
    TempDir dir;
    const fs::path shots = fs::path(TARNWICK_ARTIFACTS_DIR) / (std::string("labels-") + language.name);
    fs::create_directories(shots);
    std::vector<std::string> names;
    const fs::path file = dir.Write("walk.txt", WalkEveryScreen(shots, names));
    auto run = RunTarnwick(
        dir, {"--headless", "--seed", "3", "--data-dir", (dir.Path() / "data").string(), "--script", file.string()},
        {std::string("LANG=") + language.locale, "LC_ALL=", "LC_MESSAGES="});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::vector<nlohmann::json> dumps;
    for (const auto& line : Lines(run.out)) {
        if (!line.empty() && line.front() == '{') dumps.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(dumps.size(), names.size()) << run.out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(fs::exists(shots / (names[i] + ".png"))) << names[i];
        const auto& found = dumps[i]["labelFit"];
        ASSERT_TRUE(found.is_array()) << names[i] << ": " << dumps[i];
        EXPECT_TRUE(found.empty()) << names[i] << ": " << found.dump(1);
    }
    // The walk reached the screens it meant to.
    auto views = [&](const std::string& name) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) return dumps[i]["game"]["views"].dump();
        }
        return std::string();
    };
    EXPECT_NE(views("gun-shop").find("ShopView"), std::string::npos) << views("gun-shop");
    EXPECT_NE(views("goals-levels").find("HitAndKillView"), std::string::npos) << views("goals-levels");
    EXPECT_NE(views("ranking").find("CheckRankView"), std::string::npos) << views("ranking");
    EXPECT_NE(views("pause").find("PauseView"), std::string::npos) << views("pause");
    EXPECT_NE(views("helmet-offer").find("TipBoxView"), std::string::npos) << views("helmet-offer");
    EXPECT_NE(views("continue").find("ContinueView"), std::string::npos) << views("continue");
    EXPECT_NE(views("game-over").find("GameOverView"), std::string::npos) << views("game-over");
    EXPECT_NE(views("banner-page").find("AdScreen"), std::string::npos) << views("banner-page");
}

INSTANTIATE_TEST_SUITE_P(Languages, LabelFitRun,
                         ::testing::Values(Language{"en", "en_US.UTF-8"}, Language{"zh", "zh_CN.UTF-8"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
