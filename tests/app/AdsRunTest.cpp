// A scripted run of the built game through its rewarded videos: knocked off,
// the continue video (the first ask of a process finds it still loading),
// watched to the end, play goes on; then game over and the 35-coin video.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/ChildRun.h"

namespace {

using namespace tarnwick_test;

bool Has(const nlohmann::json& list, const std::string& name) {
    for (const auto& item : list) {
        if (item == name) return true;
    }
    return false;
}

TEST(AdsRun, ContinueByVideoThenTheGameOverCoinVideo) {
    TempDir dir;
    // In time order: the dumps come out in this order.
    const std::vector<std::pair<std::string, std::string>> moments = {{"14.2", "ad loading"}, {"17.3", "video"},
                                                                      {"17.7", "continued"},  {"24", "second offer"},
                                                                      {"29.3", "coins"},      {"31.5", "after"}};
    std::string script =
        "4.1 click UINode/StartView/BtnA/TapGameBtn\n"
        "4.2 tap head\n"
        "8 click UINode/TipBoxView/closeBtn\n"
        "8.2 tap wide\n"
        "14 click UINode/ContinueCtrl/ContinueView/ContinueBtn\n"
        "14.5 click UINode/MessageBox/OkBtn\n"
        "17 click UINode/ContinueCtrl/ContinueView/ContinueBtn\n"
        "17.5 ad watch\n"
        "18.5 tap wide\n"
        "26 click UINode/ContinueCtrl/ContinueView/CloseBtn\n"
        "27 click UINode/GameOverView/VideoCoinBtn\n"
        "28 click UINode/TipBoxView/freeBtn\n"
        "29 ad watch\n"
        "32 quit\n";
    for (const auto& [at, name] : moments) script += at + " dump\n";
    const auto file = dir.Write("run.txt", script);
    auto run = RunTarnwick(
        dir, {"--headless", "--seed", "3", "--data-dir", (dir.Path() / "data").string(), "--script", file.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::vector<nlohmann::json> dumps;
    for (const auto& line : Lines(run.out)) {
        if (!line.empty() && line.front() == '{') dumps.push_back(nlohmann::json::parse(line).at("game"));
    }
    ASSERT_EQ(dumps.size(), moments.size()) << run.out;
    auto at = [&](const std::string& name) -> const nlohmann::json& {
        for (std::size_t i = 0; i < moments.size(); ++i) {
            if (moments[i].second == name) return dumps[i];
        }
        throw std::out_of_range(name);
    };

    const auto& loading = at("ad loading");
    EXPECT_TRUE(Has(loading["views"], "ContinueView")) << loading;
    EXPECT_TRUE(Has(loading["viewTexts"]["MessageBox"], "The AD is loading")) << loading;
    EXPECT_TRUE(Has(at("video")["views"], "AdScreen")) << at("video");
    EXPECT_TRUE(Has(at("video")["views"], "ContinueView"));

    const auto& continued = at("continued");
    EXPECT_FALSE(Has(continued["views"], "ContinueView")) << continued;
    EXPECT_FALSE(continued["gunman"]["knockedOff"].get<bool>());
    EXPECT_FALSE(continued["isGameOver"].get<bool>());
    EXPECT_TRUE(Has(at("second offer")["viewTexts"]["ContinueView"], "(2/3)")) << at("second offer");

    const auto& paid = at("coins");
    EXPECT_EQ(paid["coins"].get<int>() - continued["coins"].get<int>(), 35) << paid;
    EXPECT_TRUE(Has(paid["viewTexts"]["GainCoinEffectView"], "+35")) << paid;
    EXPECT_FALSE(Has(paid["views"], "TipBoxView"));                 // the offer closed on the grant
    EXPECT_TRUE(Has(paid["views"], "GameOverView"));                // the screen behind it stays
    EXPECT_FALSE(Has(at("after")["views"], "GainCoinEffectView"));  // the celebration lasts 2 s
    EXPECT_EQ(at("after")["coins"], paid["coins"]);
}

}  // namespace

// An outfit trial under way waits while a video or an interstitial is up (a
// phone pauses the game behind the ad's own screen) and counts on after it;
// a trial's video grants the trial after its close.
TEST(AdsRun, NoGameTimePassesUnderAFullScreenAd) {
    TempDir dir;
    const std::string tile = "UINode/OutfitsView/ScrollViewP/ScrollView/Page0/Outfit";
    const std::vector<std::pair<std::string, std::string>> moments = {
        {"6.6", "first video"},   {"16.6", "first video 10 s on"}, {"17", "first trial"},
        {"20", "second video"},   {"30", "second video 10 s on"},  {"30.5", "second trial"},
        {"32.5", "interstitial"}, {"36.4", "interstitial 4 s on"}, {"38", "after"}};
    std::string script =
        "3 click UINode/StartView/BtnA/OUTFITSBtn\n"
        "3.5 click " +
        tile +
        "3\n"
        "3.7 click UINode/OutfitsView/ExperienceBtn\n"  // the first ask finds the video loading
        "4 click UINode/MessageBox/OkBtn\n"
        "6.5 click UINode/OutfitsView/ExperienceBtn\n"
        "16.7 ad watch\n"
        "19.5 click " +
        tile +
        "4\n"
        "19.7 click UINode/OutfitsView/ExperienceBtn\n"
        "30.1 ad watch\n"
        "31 back\n"
        "31.5 click UINode/StartView/BtnA/GUNSTOREBtn\n"  // its first opening shows an interstitial
        "39 quit\n";
    for (const auto& [at, name] : moments) script += at + " dump\n";
    const auto file = dir.Write("run.txt", script);
    auto run = RunTarnwick(
        dir, {"--headless", "--seed", "3", "--data-dir", (dir.Path() / "data").string(), "--script", file.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<nlohmann::json> dumps;
    for (const auto& line : Lines(run.out)) {
        if (!line.empty() && line.front() == '{') dumps.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(dumps.size(), moments.size()) << run.out;
    auto at = [&](const std::string& name) -> const nlohmann::json& {
        for (std::size_t i = 0; i < moments.size(); ++i) {
            if (moments[i].second == name) return dumps[i];
        }
        throw std::out_of_range(name);
    };
    auto adUp = [](const nlohmann::json& dump) { return Has(dump["game"]["views"], "AdScreen"); };
    auto trial = [](const nlohmann::json& dump) { return dump["loadout"]["trialOutfit"]; };

    for (const auto& [start, later] :
         {std::pair{"first video", "first video 10 s on"}, std::pair{"second video", "second video 10 s on"},
          std::pair{"interstitial", "interstitial 4 s on"}}) {
        SCOPED_TRACE(start);
        const auto &a = at(start), &b = at(later);
        EXPECT_TRUE(adUp(a) && adUp(b)) << a << b;
        EXPECT_TRUE(a["applicationPaused"].get<bool>() && b["applicationPaused"].get<bool>());
        EXPECT_EQ(a["time"], b["time"]) << "no game time under the ad";
        EXPECT_GT(b["unscaledTime"].get<double>() - a["unscaledTime"].get<double>(), 3.8);
        EXPECT_EQ(trial(a), trial(b));
        EXPECT_EQ(b["timeScale"], 1);
    }
    EXPECT_TRUE(trial(at("first video")).is_null());
    // Each trial's video grants its trial after the close, and the time left counts on from there.
    EXPECT_EQ(trial(at("first trial"))["id"], 3);
    EXPECT_EQ(trial(at("second video"))["id"], 3);
    EXPECT_LT(trial(at("second video"))["secondsLeft"].get<double>(), 600);
    EXPECT_EQ(trial(at("second trial"))["id"], 4);
    EXPECT_GT(trial(at("second trial"))["secondsLeft"].get<double>(), 599);
    const auto& after = at("after");
    EXPECT_FALSE(adUp(after)) << after;
    EXPECT_FALSE(after["applicationPaused"].get<bool>());
    EXPECT_LT(trial(after)["secondsLeft"].get<double>(), trial(at("interstitial"))["secondsLeft"].get<double>());
}
