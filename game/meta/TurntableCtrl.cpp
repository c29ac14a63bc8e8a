/*
 * Runs the prize wheel: opens and closes its screen, offers a video for a spin, then draws, pays
 * and animates the result. ClickFreeBtn starts the video, whose success leads through
 * RewardSuccess to SuccessFree. The count of spins left lives in GameSave, and isTurntableRun
 * blocks another spin until the wheel has stopped and the result is shown.
 */
#include "game/meta/TurntableCtrl.h"

#include <string>

#include "engine/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Label.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/meta/GoodsLook.h"
#include "game/meta/MetaWidgets.h"
#include "game/run/GameController.h"
#include "game/sdk/AudienceWork.h"
#include "game/ui/PopupSteps.h"
#include "game/ui/TipBoxCtrl.h"
#include "game/ui/UIController.h"

namespace game {

void TurntableCtrl::Awake() {
    ClaimInstance(_instance, this);
    view = gameObject().Find("TurntableView");
    turntable = gameObject().Find("TurntableView/Turntable");
    if (engine::GameObject* label = gameObject().Find("TurntableView/TriesLimitLabel")) {
        triesLimitLabel = label->GetComponent<engine::Label>();
    }
    Expose("OpenView", [this] { OpenView(); });
    Expose("CloseView", [this] { CloseView(); });
    Expose("ClickFreeBtn", [this] { ClickFreeBtn(); });
}

// Without a save there are no spins, which also blocks ClickFreeBtn and SuccessFree.
int TurntableCtrl::SpinsLeft() const {
    GameSave* save = GameSave::_instance.Get();
    return save ? save->TurntableFreeNum() : 0;
}

// Hides the ad banner and the game view while the wheel is up; CloseView must undo both.
void TurntableCtrl::OpenView() {
    PlayPopupClick();
    if (AudienceWork* ads = screen::AdFacade()) ads->BannerState(false);
    goods::SetActive(view.Get(), true);
    UpdateLabel();
    if (GameController* gc = GameController::_instance.Get()) goods::SetActive(gc->gameView.Get(), false);
    if (engine::GameObject* screen = view.Get()) LocalizePopup(*screen);
}

void TurntableCtrl::CloseView() {
    PlayPopupClick();
    if (AudienceWork* ads = screen::AdFacade()) ads->BannerState(true);
    goods::SetActive(view.Get(), false);
    if (GameController* gc = GameController::_instance.Get()) goods::SetActive(gc->gameView.Get(), true);
}

// With two of three spins left the label reads "(2/3)". At none left the button that leads here is
// hidden, and nothing in this class shows it again.
void TurntableCtrl::UpdateLabel() {
    const int left = SpinsLeft();
    if (engine::Label* label = triesLimitLabel.Get()) {
        label->SetText("(" + std::to_string(left) + "/" + std::to_string(DataConfig::TURNTABLE_FREE_NUM) + ")");
    }
    if (left <= 0) {
        if (GameController* gc = GameController::_instance.Get()) goods::SetActive(gc->TurntableBtn(), false);
    }
}

void TurntableCtrl::ClickFreeBtn() {
    if (SpinsLeft() <= 0 || isTurntableRun) return;
    AudienceWork* ads = screen::AdFacade();
    if (!ads) return;
    // The wheel may be gone by the time the video ends, so the callback goes through a handle.
    engine::Handle<TurntableCtrl> self(this);
    ads->ShowReward(
        [self] {
            if (TurntableCtrl* wheel = self.Get()) wheel->RewardSuccess();
        },
        SPIN_PLACEMENT);
}

void TurntableCtrl::RewardSuccess() {
    SuccessFree();
    PlayPopupClick();
}

void TurntableCtrl::SuccessFree() {
    // A second video finished while the wheel turns (or after the last spin) pays nothing more.
    if (isTurntableRun || SpinsLeft() <= 0) return;
    PlayPopupClick();
    isTurntableRun = true;
    // The spin is used up before UpdateLabel, which reads the count back from the save.
    if (GameSave* save = GameSave::_instance.Get()) save->SetTurntableFreeNum(save->TurntableFreeNum() - 1);
    UpdateLabel();
    const int n = engine().Rng().Range(0, DRAWN_SEGMENTS);
    lastSegment_ = n;
    const int amount = coinANum[static_cast<std::size_t>(n)];
    // Paid before the wheel moves, so the coins do not depend on the animation finishing.
    if (GameController* gc = GameController::_instance.Get()) gc->AddCoin(amount);
    engine::GameObject* wheel = turntable.Get();
    engine::Handle<TurntableCtrl> self(this);
    // Shows the amount and frees the wheel for the next spin. The flag is cleared even when no tip
    // box could be made.
    auto done = [self, amount] {
        TurntableCtrl* ctrl = self.Get();
        if (!ctrl) return;
        UIController* ui = UIController::_instance.Get();
        if (TipBoxCtrl* tip = ui ? ui->CreateTipBoxView() : nullptr) tip->ShowCoinView(amount, false);
        ctrl->isTurntableRun = false;
    };
    // With no wheel to turn, the result is shown at once; otherwise isTurntableRun would stay set
    // and block later spins.
    if (!wheel) {
        done();
        return;
    }
    // The turn is added to the current angle, so each spin must start from the same rest angle or
    // the last result would shift this one. Segment 2 turns 2 * 60 + 720 = 840 degrees, two full
    // rounds and 120 more, and pays 100 coins.
    wheel->SetLocalRotation(REST_ANGLE);
    engine::DoLocalRotate(*wheel, static_cast<float>(n) * SEGMENT_DEGREES + 720, SPIN_SECONDS, engine::RotateMode::Add)
        .OnComplete(std::move(done));
}

}  // namespace game
