// The fades to and from black cover every open view, and the back key goes to
// the topmost open view before it pauses.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Sprite.h"
#include "game/ui/BackHandler.h"
#include "game/ui/FullScreenCover.h"
#include "game/ui/HelpCtrl.h"
#include "game/ui/TipBoxCtrl.h"
#include "game/ui/UIController.h"
#include "game/ui/ViewDepth.h"
#include "tests/game/PlayFixture.h"

namespace game::test {
namespace {

class CoverAndBackKey : public PlayTest {
protected:
    UIController& Ui() { return *UIController::_instance; }
    engine::GameObject& Layer() { return *Run().UINode->Parent(); }
    engine::Sprite& Cover() { return *Run().flashBlack->GetComponent<engine::Sprite>(); }
    int TopOfTheRest() { return TopDrawDepth(Layer(), &Cover()).value_or(0); }
    bool Open(const engine::Handle<engine::GameObject>& view) { return view && view->ActiveInHierarchy(); }
    void Back() {
        engine.GetInput().QueueKey(engine::Key::Escape);
        Frame();
    }
    // The game-over screen, a reward pop-up over it and a high pop-up of the
    // kind other screens add, all open at once.
    engine::Handle<engine::GameObject> OpenPopUps() {
        Ui().gameOverView->SetActive(true);
        Ui().CreateTipBoxView()->ShowCoinView(35, 1);
        engine::GameObject& high = engine.CreateObject("HighPopUp", Run().UINode.Get());
        high.AddComponent<engine::Sprite>().depth = 7777;
        Frame();
        return engine::Handle<engine::GameObject>(&high);
    }
};

TEST_F(CoverAndBackKey, TheFadeBeforeAReloadCoversEveryOpenView) {
    OpenPopUps();
    Run().Reload();
    Frame();
    EXPECT_GT(Cover().depth, TopOfTheRest());
    EXPECT_GT(TopOfTheRest(), 7000);  // the high pop-up counts
    // A view that opens during the fade goes under it too.
    engine::GameObject& late = engine.CreateObject("LatePopUp", Run().UINode.Get());
    late.AddComponent<engine::Sprite>().depth = 8888;
    Frame();
    EXPECT_GT(Cover().depth, 8888);
}

TEST_F(CoverAndBackKey, TheFadeOutOfBlackStartsAboveEveryOpenView) {
    OpenPopUps();
    Ui().ShowFadeOutBlack();
    EXPECT_GT(Cover().depth, TopOfTheRest());
    EXPECT_FLOAT_EQ(Cover().GetColor().a, 1);
}

TEST_F(CoverAndBackKey, BackClosesTheTopmostPopUpFirstThenTheOneBelow) {
    ClickStart();
    Ui().gameOverView->SetActive(true);
    TipBoxCtrl* tip = Ui().CreateTipBoxView();
    tip->ShowCoinView(35, 1);
    Frame();
    const engine::Handle<engine::GameObject> box(&tip->gameObject());
    Back();
    EXPECT_TRUE(!box || box->IsDestroyPending()) << "the reward pop-up stays";
    EXPECT_TRUE(Open(Ui().gameOverView));
    EXPECT_EQ(engine.Time().TimeScale(), 1) << "the back key paused under a pop-up";
    Frame();
    // The game-over screen's back is its restart: the fade to black starts.
    Back();
    EXPECT_TRUE(Open(Run().flashBlack));
    EXPECT_GT(Cover().GetColor().a, 0);
}

TEST_F(CoverAndBackKey, BackPausesARunWithNothingOpenAndResumesFromThePause) {
    ClickStart();
    Back();
    EXPECT_TRUE(Run().isPause);
    EXPECT_TRUE(Open(Run().pauseView));
    Back();
    EXPECT_FALSE(Run().isPause);
    EXPECT_FALSE(Open(Run().pauseView));
}

TEST_F(CoverAndBackKey, OnTheStartScreenBackClosesTheHelpAndNeverPauses) {
    EXPECT_FALSE(Open(Run().pauseBtn)) << "a pause button before the run";
    Ui().ClickHelpBtn();
    Frame();
    ASSERT_TRUE(HelpCtrl::_instance->view->ActiveInHierarchy());
    Back();
    EXPECT_FALSE(HelpCtrl::_instance->view->ActiveInHierarchy());
    Back();
    EXPECT_FALSE(Run().isPause);
    ClickStart();
    EXPECT_TRUE(Open(Run().pauseBtn));
}

TEST_F(CoverAndBackKey, AViewAddedInCodeGetsTheKeyWhenItIsOnTop) {
    int pressed = 0;
    engine::GameObject& view = engine.CreateObject("CodeView", Run().UINode.Get());
    view.AddComponent<engine::Sprite>().depth = 5000;
    view.AddComponent<BackHandler>().onBack = [&pressed] { return ++pressed > 0; };
    OpenPopUps();  // the 7777 pop-up has no handler: it does not take the key
    Back();
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(Open(Ui().gameOverView));
}

}  // namespace
}  // namespace game::test
