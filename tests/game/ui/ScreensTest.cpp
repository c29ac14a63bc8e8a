/*
 * Walks through the game's screens with queued clicks and direct calls: the continue offer, game
 * over, the share invitation, messages, the shop and the help show. A queued click takes effect in
 * a later frame, so a frame is run before its result is checked. Reloading replaces the run's
 * controller, so the tests reach it through accessors each time and tell old from new by object
 * id. An ad recorder put in place of the real service shows which ads were asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Label.h"
#include "game/data/SaveKeys.h"
#include "game/sdk/AudienceWork.h"
#include "game/sdk/SDKCtrl.h"
#include "game/ui/ContinueCtrl.h"
#include "game/ui/HelpCtrl.h"
#include "game/ui/UIController.h"
#include "tests/game/PlayFixture.h"
#include "tests/game/RecordingAds.h"

namespace game::test {
namespace {

// A missing object and an object without a label both give the marker text, so a failed comparison
// shows that there was no label, not merely a blank one.
std::string TextOf(engine::GameObject* object) {
    auto* label = object ? object->GetComponent<engine::Label>() : nullptr;
    return label ? label->Text() : "<none>";
}

class Screens : public PlayTest {
protected:
    ContinueCtrl& Continue() { return *ContinueCtrl::_instance; }
    UIController& Ui() { return *UIController::_instance; }
    engine::GameObject& GameOverView() { return *Ui().gameOverView; }
    bool GameOverShown() { return GameOverView().ActiveInHierarchy(); }

    // Plays until the gunman is knocked off and has landed: a head hit makes
    // the opponent's replies aimed, then a wide shot lets it hit.
    void KnockOff() {
        // Only a run still at zero needs the opening head hit. Later knock-offs in the same run go
        // straight to the wide shot.
        if (Run().Score() == 0) {
            ASSERT_TRUE(TapAtHead());
        }
        Gun().SetPlayerHelmetNum(0);
        ASSERT_TRUE(TapWide());
        ASSERT_TRUE(RunUntil([this] { return Gun().IsHitJump(); }, 3));
        // Either screen ends the wait, so the caller checks which one came up.
        ASSERT_TRUE(RunUntil([this] { return Continue().IsOpen() || GameOverShown(); }, 3));
    }
    std::string ContinueCount() { return TextOf(Continue().continueBtn->Find("numLabel")); }

    RecordingAds& InstallAds() {
        engine::GameObject& holder = engine.CreateObject("ads");
        auto& ads = holder.AddComponent<RecordingAds>();
        SDKCtrl::_instance->audienceWork = &ads;
        return ads;
    }
    void Reload() {
        // The old controller is still there right after the call, so the wait is for a different
        // id. The instance is tested first because it may be null between the two scenes.
        const engine::ObjectId before = Run().Id();
        Run().Reload();
        ASSERT_TRUE(RunUntil([&] { return GameController::_instance && Run().Id() != before; }, 2));
        Frame();
    }
};

TEST_F(Screens, ThreeContinuesARunThenTheKnockOffEndsIt) {
    RecordingAds& ads = InstallAds();
    ClickStart();
    // The button shows the continues left before it is clicked, so it counts down from three to
    // one.
    for (const char* count : {"(3/3)", "(2/3)", "(1/3)"}) {
        KnockOff();
        ASSERT_TRUE(Continue().IsOpen()) << count;
        EXPECT_EQ(ContinueCount(), count);
        EXPECT_FALSE(Run().isGameOver);
        EXPECT_FALSE(GameOverShown());
        engine.GetInput().QueueClick("UINode/ContinueCtrl/ContinueView/ContinueBtn");
        Frame();
        EXPECT_FALSE(Continue().IsOpen());
        EXPECT_FALSE(Gun().IsHitJump());
    }
    // Each accepted continue asked for exactly one reward ad, and the saved count agrees. The
    // fourth knock-off then offers nothing and goes straight to game over.
    EXPECT_EQ(ads.rewards, std::vector<std::string>(3, "shi_pin_fu_huo"));
    EXPECT_EQ(Save().RevivePlayerNumOfInnings(), 3);
    KnockOff();
    EXPECT_FALSE(Continue().IsOpen());
    EXPECT_TRUE(GameOverShown());
    EXPECT_TRUE(Run().isGameOver);
}

TEST_F(Screens, ARefusedContinueEndsTheRunOnTheGameOverScreen) {
    ClickStart();
    KnockOff();
    ASSERT_TRUE(Continue().IsOpen());
    engine.GetInput().QueueClick("UINode/ContinueCtrl/ContinueView/CloseBtn");
    Frame();
    EXPECT_FALSE(Continue().IsOpen());
    EXPECT_TRUE(Run().isGameOver);
    ASSERT_TRUE(GameOverShown());
    EXPECT_EQ(TextOf(GameOverView().Find("scoreLabel")), std::to_string(Run().Score()));
    EXPECT_EQ(TextOf(GameOverView().Find("levelLabel")), "level:1");
    EXPECT_FALSE(Run().bossInfoView->ActiveSelf());
}

TEST_F(Screens, LeavingGameOverClearsTheRunAndKeepsTheLevel) {
    // The level is set both in the store, from which it must survive the reload, and in the run
    // that is already going.
    engine.Store().SetInt(SaveKeys::LEVEL, 4);
    Run().SetLevel(4);
    ClickStart();
    KnockOff();
    // Values other than zero are planted after the knock-off, so the zeros checked after the
    // restart prove that leaving the screen cleared them.
    Save().SetRevivePlayerNumOfInnings(2);
    Save().SetKillNumOfInnings(5);
    Save().SetAddLevelOfInnings(3);
    engine.GetInput().QueueClick("UINode/ContinueCtrl/ContinueView/CloseBtn");
    Frame();
    ASSERT_TRUE(GameOverShown());
    const engine::ObjectId before = Run().Id();
    engine.GetInput().QueueClick("UINode/GameOverView/RestartBtn");
    ASSERT_TRUE(RunUntil([&] { return GameController::_instance && Run().Id() != before; }, 2));
    Frame();
    EXPECT_EQ(Run().Level(), 4);
    EXPECT_EQ(Run().Score(), 0);
    EXPECT_EQ(Save().RevivePlayerNumOfInnings(), 0);
    EXPECT_EQ(Save().KillNumOfInnings(), 0);
    EXPECT_EQ(Save().AddLevelOfInnings(), 0);
    EXPECT_FALSE(GameOverShown());
    EXPECT_FALSE(Run().isGameOver);
}

TEST_F(Screens, TheShareInvitationComesOnceAtLevelSix) {
    auto shareViews = [this] {
        int n = 0;
        for (int i = 0; i < Run().UINode->ChildCount(); ++i)
            n += Run().UINode->Child(i)->Name() == "ShareView" && !Run().UINode->Child(i)->IsDestroyPending();
        return n;
    };
    // The stored level is read by a new run, hence the reload before the start.
    engine.Store().SetInt(SaveKeys::LEVEL, 6);
    Reload();
    ClickStart();
    EXPECT_EQ(shareViews(), 1);
    EXPECT_TRUE(Run().IsOpenShareView());
    // The level is still six after this reload, so the absence of the view shows that the
    // invitation is remembered across loads.
    Reload();
    ClickStart();
    EXPECT_EQ(shareViews(), 0);
}

TEST_F(Screens, ASecondMessageReplacesTheFirstOnesText) {
    Ui().CreateMessageBtnBox("first");
    Frame();
    Ui().CreateMessageBtnBox("second");
    Frame();
    const auto boxes = engine.FindAllWithTag("MessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->GetComponentInChildren<engine::Label>(true)->Text(), "second");
}

TEST_F(Screens, TheShopInterstitialShowsOnlyOnItsFirstOpeningInAProcess) {
    RecordingAds& ads = InstallAds();
    // Keeps the recorder alive through the reload below, so that its list covers the openings
    // before and after it.
    engine.DontDestroyOnLoad(ads.gameObject());
    for (int opening = 0; opening < 2; ++opening) {
        Ui().ClickShopViewBtn();
        EXPECT_EQ(ads.banner.back(), false);
        RunFor(0.3 + dt);
        EXPECT_FALSE(Ui().startView->ActiveSelf());
        Ui().CloseShopView();
        EXPECT_EQ(ads.banner.back(), true);
        EXPECT_TRUE(Ui().startView->ActiveSelf());
    }
    Reload();
    // The recorder is installed again, on the SDKCtrl instance in use after the reload.
    SDKCtrl::_instance->audienceWork = &ads;
    Ui().ClickShopViewBtn();
    RunFor(0.3 + dt);
    // Three openings in all, two before the reload and one after, leave a single entry.
    EXPECT_EQ(ads.interstitials, std::vector<std::string>{"qiang_zhi_cha_ping"});
}

TEST_F(Screens, ThePuppetShowRepeatsEvery3Point16Seconds) {
    HelpCtrl& help = *HelpCtrl::_instance;
    engine.GetInput().QueueClick("UINode/StartView/HelpBtn");
    Frame();
    ASSERT_TRUE(help.view->ActiveSelf());
    EXPECT_FALSE(Run().gameView->ActiveSelf());
    // The frame that handled the click has already moved the clock on by one step, so that step is
    // taken off.
    const double opened = Now() - dt;
    // Each cycle fires its bullet 1.5 s in; note when the bullet appears.
    std::vector<double> shots;
    bool flying = false;
    // The window lasts 3 * 3.16 + 1 = 10.48 s. The third shot is due at 7.82 s and a fourth only
    // at 10.98 s, so exactly three fall inside.
    while (Now() < opened + 3 * 3.16 + 1) {
        Frame();
        const bool now = help.bullet->ActiveSelf();
        // Only the change from hidden to shown counts. A bullet that stays visible for many frames
        // is noted once.
        if (now && !flying) shots.push_back(Now() - opened);
        flying = now;
    }
    ASSERT_EQ(shots.size(), 3u);
    // The shots are due at 1.5, 4.66 and 7.82 s. The tolerance of two and a half steps allows for
    // events landing on whole frames.
    for (std::size_t i = 0; i < shots.size(); ++i) EXPECT_NEAR(shots[i], 1.5 + 3.16 * i, 2.5 * dt) << i;
    EXPECT_NEAR(help.playerNPC->Find("GunP")->LocalRotation(), 0, 45.01);
    help.CloseHelpView();
    EXPECT_TRUE(Run().gameView->ActiveSelf());
    EXPECT_FALSE(help.view->ActiveSelf());
}

}  // namespace
}  // namespace game::test
