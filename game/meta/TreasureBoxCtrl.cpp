/*
 * Shows and hides the treasure-box button in a repeating cycle and pays out its coin reward.
 * StartShowTreasureBox sets off two routines that start each other, one for the visible spell and
 * one for the hidden. A press opens the coin offer, and SuccessTreasureBox pays it and sets
 * isReceive, which keeps the button hidden from then on while the cycle runs on.
 */
#include "game/meta/TreasureBoxCtrl.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "game/meta/GoodsLook.h"
#include "game/meta/MetaWidgets.h"
#include "game/run/GameController.h"
#include "game/ui/GainCoinEffectView.h"
#include "game/ui/PopupSteps.h"
#include "game/ui/TipBoxCtrl.h"
#include "game/ui/UIController.h"

namespace game {

void TreasureBoxCtrl::Awake() {
    ClaimInstance(_instance, this);
    Expose("OpenTreasureBoxCoinView", [this] { OpenTreasureBoxCoinView(); });
}

void TreasureBoxCtrl::Start() {
    // A button wired through VisitFields wins; the game controller's is the fallback. The icon is
    // looked up afterwards because it is a child of whichever was found.
    if (!treasureBoxBtn) {
        if (GameController* gc = GameController::_instance.Get()) treasureBoxBtn = gc->treasureBoxBtn;
    }
    if (engine::GameObject* button = treasureBoxBtn.Get()) boxBtnIcon = button->Find("boxIcon");
}

void TreasureBoxCtrl::StartShowTreasureBox() {
    // One cycle per scene: a second start would run two cycles side by side.
    if (cycling_) return;
    cycling_ = true;
    StartRoutine(ShowBtnWaitClose());
}

// The two halves of the cycle start each other, so it runs until the scene goes.
engine::Routine TreasureBoxCtrl::ShowBtnWaitClose() {
    ShowTreasureBoxBtn();
    co_await engine::WaitSeconds{SHOW_SECONDS};
    CloseTreasureBoxBtn();
    StartRoutine(WaitShowBtnTomer());
}

// Counting from the start of the cycle, the button is up from 0 to 7 s, then from 57 to 64 s.
engine::Routine TreasureBoxCtrl::WaitShowBtnTomer() {
    co_await engine::WaitSeconds{HIDE_SECONDS};
    StartRoutine(ShowBtnWaitClose());
}

void TreasureBoxCtrl::ShowTreasureBoxBtn() {
    if (isReceive) return;
    goods::SetActive(treasureBoxBtn.Get(), true);
    ShowBtnAnima();
}

void TreasureBoxCtrl::ShowBtnAnima() {
    engine::GameObject* icon = boxBtnIcon.Get();
    if (!icon) return;
    // Each showing starts afresh: the last showing's loops are stopped, not stacked.
    engine::TweenManager& tweens = engine().Tweens();
    // Both loops below are registered under the icon's id, so one call stops them both. Scale and
    // rotation are then reset, since a loop may have been stopped halfway.
    tweens.KillTweensOf(icon->Id());
    icon->SetLocalScale({1, 1, 1});
    icon->SetLocalRotation(0);
    // Half a second up and half a second down ends at scale 1, where it began, so the restart
    // shows no jump.
    tweens.Sequence(icon->Id())
        .Append(engine::DoScale(*icon, 1.5f, 0.5f))
        .Append(engine::DoScale(*icon, 1.0f, 0.5f))
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Restart);
    // Four quarter-second turns also last one second, which keeps the wobble in step with the
    // pulse, and the last returns to 0 for a smooth restart.
    tweens.Sequence(icon->Id())
        .Append(engine::DoLocalRotate(*icon, -10, 0.25f))
        .Append(engine::DoLocalRotate(*icon, 7, 0.25f))
        .Append(engine::DoLocalRotate(*icon, -5, 0.25f))
        .Append(engine::DoLocalRotate(*icon, 0, 0.25f))
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Restart);
}

void TreasureBoxCtrl::CloseTreasureBoxBtn() {
    goods::SetActive(treasureBoxBtn.Get(), false);
    // A hidden icon needs no animation; the next showing starts its own.
    if (engine::GameObject* icon = boxBtnIcon.Get()) engine().Tweens().KillTweensOf(icon->Id());
}

void TreasureBoxCtrl::OpenTreasureBoxCoinView() {
    UIController* ui = UIController::_instance.Get();
    if (TipBoxCtrl* tip = ui ? ui->CreateTipBoxView() : nullptr) tip->ShowTreasureBoxCoinView(REWARD_COINS);
}

// isReceive is set before anything else, so the cycle's next ShowTreasureBoxBtn does nothing. The
// coins go straight to the game controller; the effect at the end just displays them and may be
// missing.
void TreasureBoxCtrl::SuccessTreasureBox() {
    isReceive = true;
    engine::Log::Info(std::string("isReceive  ") + (isReceive ? "True" : "False"));
    PlayPopupClick();
    if (GameController* gc = GameController::_instance.Get()) gc->AddCoin(REWARD_COINS);
    CloseTreasureBoxBtn();
    TipBoxCtrl* tip = TipBoxCtrl::_instance.Get();
    // A tip box already waiting to be destroyed is left alone.
    if (tip && !tip->gameObject().IsDestroyPending()) tip->onClickBrack();
    UIController* ui = UIController::_instance.Get();
    engine::GameObject* effect = ui ? ui->CreateGainCoinEffectView() : nullptr;
    if (auto* view = effect ? effect->GetComponent<GainCoinEffectView>() : nullptr) view->StartAnima(REWARD_COINS);
}

}  // namespace game
