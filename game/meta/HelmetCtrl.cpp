/*
 * Shows the gunman's helmet count as lit slots and turns watched videos into extra helmets. At the
 * start of a run the helmet button may appear, and its tap opens an offer in a tip box. The free
 * helmet and an offered one both raise the count kept by GunController, but only the free one sets
 * the save's taken flag. Other controllers and the save are looked up on use and tested for null,
 * so a missing one skips just its own step.
 */
#include "game/meta/HelmetCtrl.h"

#include "engine/Engine.h"
#include "game/combat/GunController.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/meta/GoodsLook.h"
#include "game/meta/MetaWidgets.h"
#include "game/run/GameController.h"
#include "game/sdk/AudienceWork.h"
#include "game/sdk/SDKCtrl.h"
#include "game/ui/PopupSteps.h"
#include "game/ui/TipBoxCtrl.h"
#include "game/ui/UIController.h"

namespace game {

void HelmetCtrl::Awake() {
    ClaimInstance(_instance, this);
    view = gameObject().Find("HelmetView");
    // The bar lives on the game screen so that it comes and goes with it.
    if (GameController* gc = GameController::_instance.Get(); gc && gc->gameView) {
        helmetBar = gc->gameView->Find("HelmetBar");
    } else {
        helmetBar = engine().FindObject("UINode/GameView/HelmetBar");
    }
    // The slots' parent is sought inside the bar, so without a bar it stays null and UpdateHelmet
    // returns early.
    if (engine::GameObject* bar = helmetBar.Get()) helmetA = bar->Find("HelmetA");
    Expose("ClickHelmetBtn", [this] { ClickHelmetBtn(); });
    // The OK button of a dropped-helmet offer calls it by name.
    Expose("DownBoxOkBtnHelmet", [this] { DownBoxOkBtnHelmet(); });
    Expose("CloseView", [this] { CloseView(); });
    // The helmet screen's own buttons.
    Expose("FreeHelmetVideo", [] {
        if (SDKCtrl* sdk = SDKCtrl::_instance.Get()) sdk->HelmetBtnEncourage();
    });
    Expose("CloseHelmetView", [] {
        if (UIController* ui = UIController::_instance.Get()) ui->CloseHelmetView();
    });
}

void HelmetCtrl::Start() {
    if (engine::GameObject* screen = view.Get()) {
        if (engine::GameObject* light = screen->Find("ziLight")) SpinForever(*light, LIGHT_SECONDS_PER_TURN);
        LocalizePopup(*screen);
    }
}

// Offers the button when the run's free helmet is untaken and a slot is still empty: 2 helmets
// show it, 3 do not. Here the button is only switched on; SuccessFreeHelmet switches it off.
void HelmetCtrl::StartGameInitHelmet() {
    GunController* gun = GunController::_instance.Get();
    GameController* gc = GameController::_instance.Get();
    GameSave* save = GameSave::_instance.Get();
    const bool taken = save && save->IsGainHelmetBtnOfInnings();
    if (gun && gc && !taken && gun->PlayerHelmetNum() <= 2) goods::SetActive(gc->helmetBtn.Get(), true);
    goods::SetActive(helmetBar.Get(), true);
    UpdateHelmet();
}

void HelmetCtrl::UpdateHelmet() {
    engine::GameObject* slots = helmetA.Get();
    GunController* gun = GunController::_instance.Get();
    if (!slots || !gun) return;
    const int count = gun->PlayerHelmetNum();
    // Slots fill from the first child: with 2 helmets, children 0 and 1 show HelmetH and child 2
    // hides it. A count above the number of slots lights them all.
    for (int k = 0; k < slots->ChildCount(); ++k) {
        goods::SetActive(slots->Child(k)->Find("HelmetH"), k < count);
    }
}

void HelmetCtrl::ClickHelmetBtn() {
    PlayPopupClick();
    UIController* ui = UIController::_instance.Get();
    if (TipBoxCtrl* tip = ui ? ui->CreateTipBoxView() : nullptr) tip->ShowHelmetView(false);
}

void HelmetCtrl::SuccessFreeHelmet() {
    PlayPopupClick();
    GameSave* save = GameSave::_instance.Get();
    if (save) {
        // StartGameInitHelmet tests this flag, so the button is not offered again while it stays
        // set.
        save->SetIsGainHelmetBtnOfInnings(true);
        save->SetGainHelmetNumOfInnings(save->GainHelmetNumOfInnings() + 1);
    }
    // The offer closes first so that the announcement is the box left open.
    CloseOpenTipBox();
    UIController* ui = UIController::_instance.Get();
    if (TipBoxCtrl* tip = ui ? ui->CreateTipBoxView() : nullptr) tip->ShowRewardHelmetView();
    if (GunController* gun = GunController::_instance.Get()) gun->SetPlayerHelmetNum(gun->PlayerHelmetNum() + 1);
    if (GameController* gc = GameController::_instance.Get()) goods::SetActive(gc->helmetBtn.Get(), false);
}

void HelmetCtrl::DownBoxOkBtnHelmet() {
    // The video may end after this component is gone, so the callback keeps a handle and looks it
    // up again instead of holding a raw this.
    engine::Handle<HelmetCtrl> self(this);
    if (AudienceWork* ads = screen::AdFacade()) {
        ads->ShowReward(
            [self] {
                if (HelmetCtrl* helmets = self.Get()) helmets->ShowADGetHelmet();
            },
            "showADGetHelmet");
    }
}

// Leaves the taken flag and the helmet button alone, though the save's count of gained helmets
// still rises.
void HelmetCtrl::ShowADGetHelmet() {
    AddHelmet();
    if (GameSave* save = GameSave::_instance.Get()) save->SetGainHelmetNumOfInnings(save->GainHelmetNumOfInnings() + 1);
    CloseOpenTipBox();
}

void HelmetCtrl::AddHelmet() {
    if (GunController* gun = GunController::_instance.Get()) gun->SetPlayerHelmetNum(gun->PlayerHelmetNum() + 1);
}

void HelmetCtrl::CloseView() {
    goods::SetActive(view.Get(), false);
    GameController* gc = GameController::_instance.Get();
    if (engine::GameObject* bossView = gc ? gc->bossInfoView.Get() : nullptr) {
        goods::SetActive(bossView->Find("BossHPBarPanel"), true);
    }
}

void HelmetCtrl::CloseOpenTipBox() {
    TipBoxCtrl* tip = TipBoxCtrl::_instance.Get();
    if (tip && !tip->gameObject().IsDestroyPending()) tip->onClickBrack();
}

}  // namespace game
