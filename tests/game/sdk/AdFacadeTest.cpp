/*
 * Plays the game's ad facade against a local ad network, frame by frame, and checks what is on
 * screen, which pauses and resumes the application hears, and which ad events are reported. A test
 * calls StartAds first: it puts a facade with short ad times in place of the game's own and
 * connects a pause probe to the fixture's events list. Time is then advanced with RunUnscaled,
 * clicks are queued by object path, and rewards push into the same events list, so one comparison
 * shows their order against pause and resume. The AdTimeline test at the end needs no engine and
 * checks the timing rules alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/automation/ScriptCommands.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "game/config/GameSettings.h"
#include "game/data/DataConfig.h"
#include "game/meta/LuckdrawCtrl.h"
#include "game/sdk/AdmobAudience.h"
#include "game/sdk/SDKCtrl.h"
#include "game/sdk/adnet/AdScreenView.h"
#include "game/sdk/adnet/AdTimeline.h"
#include "game/sdk/adnet/LocalAdNetwork.h"
#include "game/sdk/events/EventLog.h"
#include "game/ui/MessageBox.h"
#include "tests/game/PlayFixture.h"

namespace game::test {
namespace {

using engine::GameObject;

// Object paths for Live and QueueClick. The close button sits under the ad screen, and the same
// path is used for videos, interstitials and the page a tapped banner opens.
constexpr const char* kScreen = "UINode/AdScreen";
constexpr const char* kCloseBtn = "UINode/AdScreen/CloseBtn";
constexpr const char* kBanner = "UINode/AdBanner";

// Hears the application notifications; made before the facade, so it hears
// each one before the facade does.
class PauseProbe : public engine::Component {
public:
    // Writes through the pointer without a check, so StartAds sets events in the same statement
    // that adds the component.
    void OnApplicationPause(bool paused) override { events->push_back(paused ? "pause" : "resume"); }
    std::vector<std::string>* events = nullptr;
};

// Times that the tests' waits are built around: loads finish after 0.5 s and, with a fill rate of
// 1, succeed; both kinds of ad last 2 s, and an interstitial can be skipped after 1 s. Changing a
// value here means changing the waits of 0.5, 0.7, 1 or 2.2 s below.
AdSettings QuickAds() {
    AdSettings s;
    s.loadDelaySeconds = 0.5;
    s.fillRate = 1;
    s.videoSeconds = 2;
    s.interstitialSeconds = 2;
    s.interstitialSkipAfterSeconds = 1;
    return s;
}

// Fixture that gathers three records for comparison: log lines in logs, pauses, resumes and
// rewards in events, and reported ad events through NewAdEvents.
class AdFacade : public PlayTest {
protected:
    // Copies each line into a string, because the sink is handed a view.
    AdFacade() : sink_([this](engine::LogLevel, std::string_view line) { logs.emplace_back(line); }) {}

    // The order matters. The probe exists before the facade so that it is notified first, and the
    // settings go in before InitAudience, which already begins a banner load. The probe is also
    // kept across scene loads, since one test changes scene while an ad is up.
    AdmobAudience& StartAds(const AdSettings& settings = QuickAds()) {
        GameObject& probeObject = engine.CreateObject("PauseProbe");
        engine.DontDestroyOnLoad(probeObject);
        probeObject.AddComponent<PauseProbe>().events = &events;
        // The game made its own facade at start-up; this one, with quick settings, replaces it.
        SDKCtrl& sdk = *SDKCtrl::_instance;
        // Destroyed at once and not at the end of a frame, so the old facade is gone before its
        // replacement is created.
        if (AudienceWork* made = sdk.audienceWork.Get()) engine.DestroyImmediate(made->gameObject());
        AdmobAudience& ads = AudienceWork::Create<AdmobAudience>(engine);
        sdk.audienceWork = &ads;
        network = ads.GetComponent<adnet::LocalAdNetwork>();
        network->SetSettings(settings);
        ads.InitAudience();
        return ads;
    }
    // Frames by the wall clock: game time may be frozen.
    void RunUnscaled(double seconds) {
        // Rounds to the nearest whole number of frames: at a dt of 1/60, 0.1 s gives 6.5, cut to 6
        // frames. Without the 0.5, a quotient that lands just under a whole number would lose a
        // frame.
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) Frame();
    }
    // Asks for a video and waits 0.6 s, just past the 0.5 s load delay. The delay is read from
    // QuickAds and not from the settings passed to StartAds, so a test with its own settings must
    // keep that delay, as the ten-second one does by starting from a copy.
    void LoadVideo(AdmobAudience& ads) {
        ads.PreloadReward();
        RunUnscaled(QuickAds().loadDelaySeconds + 0.1);
        ASSERT_TRUE(ads.rewardedAd && ads.rewardedAd->IsLoaded());
    }
    // Gives null for an object that is missing, inactive through itself or a parent, or waiting to
    // be destroyed, so EXPECT_FALSE(Live(path)) means that the player does not see it, whatever
    // the cause.
    GameObject* Live(const char* path) {
        GameObject* object = engine.FindObject(path);
        return object && object->ActiveInHierarchy() && !object->IsDestroyPending() ? object : nullptr;
    }
    // Boxes already waiting to be destroyed are left out, as they can still be found by tag until
    // the engine removes them.
    std::vector<GameObject*> MessageBoxes() {
        std::vector<GameObject*> open;
        for (GameObject* box : engine.FindAllWithTag(MessageBox::TAG))
            if (!box->IsDestroyPending()) open.push_back(box);
        return open;
    }
    // Counts whole-line matches, so a log line with extra text around the phrase is not counted.
    int Logged(const std::string& line) const { return static_cast<int>(std::count(logs.begin(), logs.end(), line)); }
    // The ad events the attribution service was told of since the last call.
    std::vector<std::string> NewAdEvents() {
        // Reads on from seenLines_, so a second call returns just what was added in between.
        // Calling it and dropping the result, as the video test does, clears the way for the next
        // comparison. Lines of other services and other event names are skipped but still counted
        // as seen.
        std::vector<std::string> names;
        const auto& lines = engine.Service<EventLog>().Lines();
        for (; seenLines_ < lines.size(); ++seenLines_) {
            const auto event = nlohmann::json::parse(lines[seenLines_]);
            const std::string name = event.value("name", "");
            if (event.value("service", "") == "attribution" &&
                (name.starts_with("jilishiping_") || name.starts_with("chaping_")))
                names.push_back(name);
        }
        return names;
    }
    // The whole line, such as "ad watch", is the command's name, and it is run with empty
    // arguments. Find's result is used unchecked, so the name must be a registered one.
    void Script(const char* line) { engine.Scripting().Find(line)->run(engine, ""); }

    std::vector<std::string> logs;
    std::vector<std::string> events;
    // Belongs to the facade's object and stays null until StartAds has run.
    adnet::LocalAdNetwork* network = nullptr;

private:
    // Declared after logs, so it is built after that vector and destroyed before it; its callback
    // writes there.
    engine::ScopedLogSink sink_;
    std::size_t seenLines_ = 0;
};

// Nothing is loaded at first, so the request cannot show a video. It must put up the "no video"
// box and begin a load, without queuing the reward for later.
TEST_F(AdFacade, TheFirstVideoRequestSaysTheAdIsLoadingAndStartsOneLoad) {
    AdmobAudience& ads = StartAds();
    int granted = 0;
    ads.ShowReward([&] { ++granted; }, "get coin");
    Frame();
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0]->GetComponentInChildren<engine::Label>(true)->Text(), DataConfig::NO_VIDEO_TEXT);
    ASSERT_TRUE(ads.rewardedAd);
    // Kept as a raw pointer to prove that the second request leaves the same ad object loading and
    // does not replace it.
    adnet::RewardedAd* loading = ads.rewardedAd.get();
    EXPECT_FALSE(loading->IsLoaded());
    EXPECT_EQ(ads.rewardstring, "get coin");

    // Asked again while it loads: the same box, the same load.
    ads.ShowReward([&] { ++granted; }, "get helmet");
    Frame();
    EXPECT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(ads.rewardedAd.get(), loading);
    // Both requests report a start and then a failure under their own name, although they share
    // one load and one message box.
    EXPECT_EQ(NewAdEvents(),
              (std::vector<std::string>{"jilishiping_get coin_kai_shi", "jilishiping_get coin_shi_bai",
                                        "jilishiping_get helmet_kai_shi", "jilishiping_get helmet_shi_bai"}));

    // Long enough for the 0.5 s load to finish. The finished ad must not open by itself or pay out
    // the earlier requests: no screen appears and granted stays 0.
    RunUnscaled(1);
    EXPECT_TRUE(loading->IsLoaded());
    EXPECT_EQ(Logged("激励视频加载完成"), 1);
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(Live(kScreen));
}

// However the video ends, the reward comes only with the resume that follows
// its close, and only once.
TEST_F(AdFacade, AVideoGrantsItsRewardOnceAfterTheResumeOnlyIfWatchedToTheEnd) {
    // The video lasts 2 s, so the two button cases leave it on either side of its end, at 1.0 s
    // and at 2.2 s. The script lines act after 0.1 s, which shows that "ad watch" counts as a full
    // viewing without waiting for the time to pass.
    struct Case {
        const char* name;
        double watchSeconds;
        bool button;       // the close button, else the script line
        const char* line;  // script line when not the button
        bool rewarded;
    };
    const Case cases[] = {
        {"script watch at once", 0.1, false, "ad watch", true},
        {"script close at once", 0.1, false, "ad close", false},
        {"close button before the end", 1.0, true, "", false},
        {"close button after the end", 2.2, true, "", true},
    };
    AdmobAudience& ads = StartAds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One facade serves the four cases, so the records of the previous case are cleared here
        // and, by the dropped NewAdEvents result, after the load.
        events.clear();
        LoadVideo(ads);
        NewAdEvents();
        // The reward is pushed into the list that the probe writes to, which is what lets the
        // comparison below prove that it comes after "resume" and not just that it came.
        ads.ShowReward([this] { events.push_back("reward"); }, "get coin");
        RunUnscaled(c.watchSeconds);
        ASSERT_TRUE(Live(kScreen));
        EXPECT_TRUE(Live(kCloseBtn)) << "a video can always be left";
        EXPECT_EQ(events, std::vector<std::string>{"pause"});
        if (c.button) {
            engine.GetInput().QueueClick(kCloseBtn);
        } else {
            Script(c.line);
        }
        RunUnscaled(0.1);
        EXPECT_FALSE(Live(kScreen));
        const std::vector<std::string> expected = c.rewarded ? std::vector<std::string>{"pause", "resume", "reward"}
                                                             : std::vector<std::string>{"pause", "resume"};
        EXPECT_EQ(events, expected);
        EXPECT_EQ(ads.adFinish, c.rewarded);
        // A video left early reports nothing beyond its start.
        std::vector<std::string> reported{"jilishiping_get coin_kai_shi"};
        if (c.rewarded) reported.push_back("jilishiping_get coin_cheng_gong");
        EXPECT_EQ(NewAdEvents(), reported);
        // The next video is already on its way.
        EXPECT_TRUE(ads.rewardedAd);

        // Another pause and resume, as when the player switches to a different application. The
        // reward callback must be spent by now, so the count stays at 1 for a watched video and at
        // 0 for one left early.
        engine.SendApplicationPause(true);
        engine.SendApplicationPause(false);
        EXPECT_EQ(std::count(events.begin(), events.end(), "reward"), c.rewarded ? 1 : 0);
    }
    // Totals over the four cases: two were rewarded, and the screen was closed in all four.
    EXPECT_EQ(Logged("激励视频播放成功"), 2);
    EXPECT_EQ(Logged("激励视频关闭"), 4);
}

// With a time scale of 0 the load and the 2 s video must still run to their end. After 2.2 s the
// video counts as finished, yet the reward waits for the click on the close button.
TEST_F(AdFacade, AdsRunWhileTheGameIsFrozen) {
    AdmobAudience& ads = StartAds();
    engine.Time().SetTimeScale(0);
    LoadVideo(ads);
    int granted = 0;
    ads.ShowReward([&] { ++granted; }, "shi_pin_fu_huo");
    RunUnscaled(2.2);
    EXPECT_TRUE(ads.adFinish);
    EXPECT_EQ(granted, 0) << "not before the video is closed";
    engine.GetInput().QueueClick(kCloseBtn);
    RunUnscaled(0.1);
    EXPECT_EQ(granted, 1);
}

// The banner is hidden while its load is still under way. The load must complete, as the log line
// and IsLoaded show, without bringing the banner on screen; a later BannerState(true) then shows
// it without a second load.
TEST_F(AdFacade, ABannerHiddenBeforeItLoadedStaysHiddenOnceLoaded) {
    AdmobAudience& ads = StartAds();
    ASSERT_TRUE(ads.bannerView);
    ads.BannerState(false);
    RunUnscaled(1);
    EXPECT_EQ(Logged("banner load"), 1);
    EXPECT_TRUE(ads.bannerView->IsLoaded());
    EXPECT_FALSE(Live(kBanner));
    EXPECT_FALSE(network->BannerOnScreen());

    ads.BannerState(true);
    Frame();
    EXPECT_TRUE(Live(kBanner));
    EXPECT_FALSE(ads.BannerNoUI);
}

// Tapping the banner opens a full screen with a close button, which pauses the application. Coming
// back drops the tapped banner and loads another, so the count of "banner load" lines rises by
// one.
TEST_F(AdFacade, ATappedBannerIsReplacedWhenThePlayerComesBack) {
    AdmobAudience& ads = StartAds();
    RunUnscaled(1);
    ASSERT_TRUE(Live(kBanner));
    const int loads = Logged("banner load");
    engine.GetInput().QueueClick(kBanner);
    RunUnscaled(0.1);
    ASSERT_TRUE(Live(kCloseBtn));
    engine.GetInput().QueueClick(kCloseBtn);
    RunUnscaled(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume"}));
    ASSERT_TRUE(ads.bannerView);  // a fresh one, loading (it may live where the old one did: no address test)
    RunUnscaled(1);
    EXPECT_EQ(Logged("banner load"), loads + 1);
    EXPECT_TRUE(Live(kBanner));
}

// A fill rate of 0 makes the loads fail, so after 1 s the facade holds neither an interstitial nor
// a banner.
TEST_F(AdFacade, AnInterstitialWithNoAdAfterAFailedLoadStartsANewLoad) {
    AdSettings empty = QuickAds();
    empty.fillRate = 0;
    AdmobAudience& ads = StartAds(empty);
    RunUnscaled(1);
    EXPECT_EQ(Logged("插屏加载失败"), 1);
    EXPECT_FALSE(ads.interstitialAd);
    EXPECT_FALSE(ads.bannerView) << "a failed banner is not retried";

    int done = 0;
    // With no ad to show, the callback runs inside the call, before another frame. The game waits
    // on it to go on, so a missing ad must not hold the player up.
    ads.ShowInterstitial([&] { ++done; }, "guo_guan_cha_ping");
    EXPECT_EQ(done, 1);
    ASSERT_TRUE(ads.interstitialAd);
    adnet::InterstitialAd* loading = ads.interstitialAd.get();

    // Still loading: it goes on, nothing new starts.
    ads.ShowInterstitial([&] { ++done; }, "guo_guan_cha_ping");
    EXPECT_EQ(done, 2);
    EXPECT_EQ(ads.interstitialAd.get(), loading);
    Frame();
    EXPECT_FALSE(Live(kScreen));
    EXPECT_TRUE(events.empty());
    // Both requests report a start and a failure, and the empty events list above shows that the
    // application was not paused for them.
    const std::string start = "chaping_guo_guan_cha_ping_kai_shi", fail = "chaping_guo_guan_cha_ping_shi_bai";
    EXPECT_EQ(NewAdEvents(), (std::vector<std::string>{start, fail, start, fail}));
}

// Follows one 2 s interstitial that can be skipped after 1 s. At 0.5 s there is no close button;
// 0.7 s later, at 1.2 s, there is one; at 2.2 s the ad has ended by itself, with no click. The
// callback must wait for that end, even though the scene changes in between.
TEST_F(AdFacade, AnInterstitialTakesTheScreenAndPausesTheAppUntilItEnds) {
    AdmobAudience& ads = StartAds();
    RunUnscaled(1);
    ASSERT_TRUE(ads.interstitialAd && ads.interstitialAd->IsLoaded());
    adnet::InterstitialAd* shown = ads.interstitialAd.get();
    int done = 0;
    ads.ShowInterstitial([&] { ++done; }, "pi_fu_cha_ping");
    RunUnscaled(0.5);
    ASSERT_TRUE(Live(kScreen));
    EXPECT_FALSE(Live(kCloseBtn)) << "not skippable yet";
    EXPECT_EQ(events, std::vector<std::string>{"pause"});
    // Success is reported once the ad is on screen; at 0.5 s it is already there, well before the
    // ad ends.
    EXPECT_EQ(NewAdEvents(),
              (std::vector<std::string>{"chaping_pi_fu_cha_ping_kai_shi", "chaping_pi_fu_cha_ping_cheng_gong"}));

    // A scene load takes the view away; the ad goes on over the new scene.
    engine.Scenes().LoadScene(GameController::SCENE_NAME);
    RunUnscaled(0.7);
    EXPECT_TRUE(Live(kScreen));
    EXPECT_TRUE(Live(kCloseBtn));
    EXPECT_EQ(done, 0);

    RunUnscaled(1);
    EXPECT_FALSE(Live(kScreen));
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Logged("关闭插屏"), 1);
    ASSERT_TRUE(ads.interstitialAd);
    EXPECT_NE(ads.interstitialAd.get(), shown);
}

// A phone pauses the application behind the ad's own screen: an outfit trial
// and a lucky-draw spin under way wait for the player to come back, while the
// ad counts down; a video's reward still comes after its close.
TEST_F(AdFacade, NoGameTimePassesUnderAFullScreenAd) {
    // Starts from QuickAds so that the 0.5 s load delay LoadVideo relies on is kept; only the
    // lengths change, to leave ample time for something to move by mistake.
    AdSettings tenSeconds = QuickAds();
    tenSeconds.videoSeconds = 10;
    tenSeconds.interstitialSeconds = 10;
    tenSeconds.interstitialSkipAfterSeconds = 3;
    AdmobAudience& ads = StartAds(tenSeconds);
    LuckdrawCtrl& draw = *LuckdrawCtrl::Instance();
    for (const bool video : {false, true}) {
        SCOPED_TRACE(video ? "rewarded video" : "interstitial");
        events.clear();
        // Just the second pass needs a video. The wait after it lets the interstitial load, which
        // in the second pass is the one that followed the ad shown in the first.
        if (video) LoadVideo(ads);
        RunUnscaled(1);
        ASSERT_TRUE(ads.interstitialAd && ads.interstitialAd->IsLoaded());

        // Starts a 600 s outfit trial and a spin. The 0.1 s that follows must take something off
        // the trial; otherwise the later check that it stood still would pass for a timer that
        // does not run at all.
        Save().SetExperienceOutfitsID(5);
        Save().SetExperienceOutfitsTime(600);
        Run().ExperienceOutfitsTimer();
        draw.CreateView();
        RunUnscaled(0.1);
        ASSERT_TRUE(draw.IsSpinning());
        const float trialLeft = Save().ExperienceOutfitsTime();
        ASSERT_LT(trialLeft, 600);
        const engine::Vec3 frameAt = draw.selectFrame->LocalPosition();
        const double gameTime = Now();
        const int coins = Run().CoinNum();

        int granted = 0;
        if (video) {
            ads.ShowReward([&] { ++granted; }, "shi_pin_pi_fu");
        } else {
            // An interstitial may be shown with no callback.
            ads.ShowInterstitial(nullptr, "guo_guan_cha_ping");
        }
        RunUnscaled(1);
        ASSERT_TRUE(Live(kScreen));
        engine::Label* countdown = Live(kScreen)->GetComponent<adnet::AdScreenView>()->countdownLabel.Get();
        ASSERT_TRUE(countdown);
        const std::string shownEarly = countdown->Text();
        // Brings the ad to 9.5 of its 10 s, so it is still up whichever kind it is.
        RunUnscaled(8.5);
        EXPECT_NE(countdown->Text(), shownEarly) << "the ad's own screen counts down";
        EXPECT_TRUE(engine.ApplicationPaused());
        EXPECT_EQ(Now(), gameTime);
        EXPECT_EQ(Save().ExperienceOutfitsTime(), trialLeft);
        EXPECT_TRUE(draw.IsSpinning());
        EXPECT_TRUE(draw.Stops().empty());
        EXPECT_EQ(draw.selectFrame->LocalPosition().y, frameAt.y);
        EXPECT_EQ(draw.selectFrame->LocalPosition().x, frameAt.x);
        EXPECT_EQ(Run().CoinNum(), coins);
        // The time scale is still 1, so it is the application pause that holds the game still, not
        // a scale of 0 that something would have to restore.
        EXPECT_EQ(engine.Time().TimeScale(), 1);

        // Now at 10.1 s: the interstitial has closed by itself about 0.1 s earlier, while the
        // video stays up until it is clicked.
        RunUnscaled(0.6);
        if (video) {
            // A video waits for the player to leave it.
            ASSERT_TRUE(Live(kScreen));
            engine.GetInput().QueueClick(kCloseBtn);
        }
        RunUnscaled(0.1);
        EXPECT_FALSE(Live(kScreen));
        EXPECT_FALSE(engine.ApplicationPaused());
        EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume"}));
        EXPECT_EQ(granted, video ? 1 : 0);
        // For the interstitial, about 0.1 s of the last step and the 0.1 s after it are game time,
        // roughly 0.2 s in all. A pause that leaked even part of the ad's 10 s would go past the
        // limit.
        EXPECT_LT(Now() - gameTime, 0.25) << "only the frames since the ad ended";

        // The game goes on from where it stood.
        ASSERT_TRUE(RunUntil([&] { return !draw.IsSpinning(); }));
        EXPECT_EQ(draw.Stops().size(), 1u);
        EXPECT_LT(Save().ExperienceOutfitsTime(), trialLeft);
        // Leaves the draw closed and no tip boxes open, since the second pass starts a new spin on
        // the same instance.
        draw.CloseView();
        DismissTipBoxes();
        Frame();
    }
}

// Settings are edited by hand; whatever they say, a full-screen ad can be left
// and an interstitial ends.
TEST(AdTimeline, OddSettingsStillGiveAScreenThatEnds) {
    // The first three numbers are the settings, the last three the moments expected from them.
    // Skipping is held to the ad's length (skip after 9 with a length of 2 gives 2), negative and
    // not-a-number values become 0, and 1e12 is cut to 600 s.
    struct Case {
        const char* name;
        double interstitial, skipAfter, video;
        double skippableAt, endsAt, rewardAt;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"as set", 5, 3, 15, 3, 5, 15},
        {"skip after the end", 2, 9, 1, 2, 2, 1},
        {"negative", -4, -1, -2, 0, 0, 0},
        {"not a number", nan, nan, nan, 0, 0, 0},
        {"absurdly long", 1e12, 1e12, 1e12, 600, 600, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdSettings s;
        s.interstitialSeconds = c.interstitial;
        s.interstitialSkipAfterSeconds = c.skipAfter;
        s.videoSeconds = c.video;
        const adnet::AdTimeline interstitial(adnet::AdKind::Interstitial, s);
        const adnet::AdTimeline video(adnet::AdKind::Rewarded, s);
        // When the button is expected from second 0, there is no earlier moment to test.
        if (c.skippableAt > 0) {
            EXPECT_FALSE(interstitial.CloseShown(c.skippableAt - 0.01));
        }
        EXPECT_TRUE(interstitial.CloseShown(c.skippableAt));
        // In the rows that expect 0 this asks about -0.01 s, which must still count as before the
        // end; the reward check below does the same.
        EXPECT_FALSE(interstitial.EndsItself(c.endsAt - 0.01));
        EXPECT_TRUE(interstitial.EndsItself(c.endsAt));
        EXPECT_FALSE(video.RewardReached(c.rewardAt - 0.01));
        EXPECT_TRUE(video.RewardReached(c.rewardAt));
        // Unlike an interstitial, a video has its close button from the start; leaving early costs
        // the reward instead.
        EXPECT_TRUE(video.CloseShown(0));
        EXPECT_FALSE(video.EndsItself(1e9)) << "a video waits for the player to leave it";
    }
}

}  // namespace
}  // namespace game::test
