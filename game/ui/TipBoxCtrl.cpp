/*
 * One pop-up serves every offer and announcement. A view call fills in the picture and text, then
 * Offer shows one button and binds it by name to an operation on this box, the SDK controller or
 * the helmet controller. Coin amounts and trial gun ids are handed to ADCallbackCtrl while the box
 * is set up, ahead of the click. The three closing operations differ in how much of the game
 * behind they restore, and each ends in Close.
 */
#include "game/ui/TipBoxCtrl.h"

#include "engine/Engine.h"
#include "game/InstanceHandle.h"
#include "game/combat/Boss.h"
#include "game/meta/HelmetCtrl.h"
#include "game/run/GameController.h"
#include "game/sdk/ADCallbackCtrl.h"
#include "game/sdk/SDKCtrl.h"
#include "game/ui/PopupSteps.h"
#include "game/ui/RewardTexts.h"

namespace game {
namespace {

constexpr float GUN_IMAGE_SCALE = 1.8f;
constexpr float LIGHT_SECONDS_PER_TURN = 5;

// Both overloads ignore a missing object, so a box whose layout lacks a part still opens with the
// rest.
void Show(engine::GameObject* object, bool show = true) {
    if (object) object->SetActive(show);
}

// Switches the whole object the widget sits on, not just the widget.
template <class T>
void Show(const engine::Handle<T>& widget, bool show = true) {
    if (T* w = widget.Get()) w->gameObject().SetActive(show);
}

}  // namespace

// Offer binds buttons to these names as plain strings, so a rename here must be repeated in the
// view methods; the compiler will not notice a mismatch.
void TipBoxCtrl::Awake() {
    Expose("CloseView", [this] { CloseView(); });
    Expose("onClickOk", [this] { onClickOk(); });
    Expose("onClickBrack", [this] { onClickBrack(); });
}

// The instance is claimed here rather than in Awake, so code that has just spawned a box must use
// the pointer it was given: `_instance` may still be an older box.
void TipBoxCtrl::Start() {
    ClaimInstance(_instance, this);
    if (engine::GameObject* light = gameObject().Find("ziLight")) SpinForever(*light, LIGHT_SECONDS_PER_TURN);
    LocalizePopup(gameObject());
}

void TipBoxCtrl::OnDestroy() {
    ReleaseInstance(_instance, this);
}

void TipBoxCtrl::VisitFields(engine::FieldVisitor& v) {
    v("okBtn", okBtn);
    v("freeBtn", freeBtn);
    v("coinLabel", coinLabel);
    v("infoLabel", infoLabel);
    v("coinIcon", coinIcon);
    v("gunImage", gunImage);
    v("prizeImage", prizeImage);
    v("closeBtn", closeBtn);
}

// Views.

void TipBoxCtrl::ShowCoinView(int _coinNum, bool isVideo) {
    ShowCoins(_coinNum);
    // A video offer hands the click to the SDK controller. Without a video, OK runs onClickBrack,
    // the close that also restores the screen behind.
    if (isVideo) {
        Offer(freeBtn, SDKCtrl::_instance.Get(), "CoinBtnEncourage");
    } else {
        Offer(okBtn, this, "onClickBrack");
    }
}

void TipBoxCtrl::ShowTreasureBoxCoinView(int _coinNum) {
    ShowCoins(_coinNum);
    Offer(freeBtn, SDKCtrl::_instance.Get(), "TreasureBoxEncourage");
}

bool TipBoxCtrl::ShowGunView(int gunID, bool isOKorFree) {
    ShowGun(gunID);
    ShowInfo(GunTrialText(gunID));
    // Set for a gift as well as for a video.
    if (ADCallbackCtrl* rewards = ADCallbackCtrl::_instance.Get()) rewards->SetGunID(gunID);
    if (isOKorFree) {
        Offer(okBtn, this, "CloseView");
    } else {
        Offer(freeBtn, SDKCtrl::_instance.Get(), "DownBoxGunEncourage");
    }
    // Translates the labels at once instead of leaving it to Start.
    LocalizePopup(gameObject());
    return true;
}

void TipBoxCtrl::ShowHelmetView(bool isOKorFree) {
    ShowPrize("datoukui");
    ShowInfo(HelmetText());
    if (isOKorFree) {
        Offer(okBtn, HelmetCtrl::_instance.Get(), "DownBoxOkBtnHelmet");
    } else {
        Offer(freeBtn, SDKCtrl::_instance.Get(), "HelmetBtnEncourage");
    }
}

void TipBoxCtrl::ShowRewardGunView(int gunID) {
    ShowGun(gunID);
    ShowInfo(GunWonText(gunID));
    OfferClose();
}

void TipBoxCtrl::ShowRewardExperienceGunView(int gunID) {
    ShowGun(gunID);
    ShowInfo(GunTrialText(gunID));
    OfferClose();
}

// Same picture and sentence as the offer; what differs is the OK button that just closes and the
// hidden cross.
void TipBoxCtrl::ShowRewardHelmetView() {
    ShowPrize("datoukui");
    ShowInfo(HelmetText());
    OfferClose();
}

void TipBoxCtrl::ShowCoins(int _coinNum) {
    ShowPrize("jinbidui");
    if (engine::Label* label = coinLabel.Get()) {
        label->SetText("+" + std::to_string(_coinNum));
        Show(coinLabel);
    }
    Show(coinIcon.Get());
    // Handed over for each coin box, with or without a video, since all coin views pass through
    // here.
    if (ADCallbackCtrl* rewards = ADCallbackCtrl::_instance.Get()) rewards->SetAddCoinNum(_coinNum);
}

void TipBoxCtrl::ShowGun(int gunID) {
    engine::Sprite* image = gunImage.Get();
    // A missing image skips just the picture; the caller goes on to set the text and the button.
    if (!image) return;
    image->SetSpriteName("gun_" + std::to_string(gunID));
    image->MakePixelPerfect();
    image->gameObject().SetLocalScale({GUN_IMAGE_SCALE, GUN_IMAGE_SCALE, 1});
    Show(gunImage);
}

// Unlike ShowGun, this leaves the size and scale as the layout set them.
void TipBoxCtrl::ShowPrize(const std::string& spriteName) {
    engine::Sprite* image = prizeImage.Get();
    if (!image) return;
    image->SetSpriteName(spriteName);
    Show(prizeImage);
}

void TipBoxCtrl::ShowInfo(const std::string& text) {
    engine::Label* label = infoLabel.Get();
    if (!label) return;
    label->SetText(text);
    Show(infoLabel);
}

void TipBoxCtrl::Offer(const engine::Handle<engine::Button>& button, engine::Component* target,
                       const std::string& operation) {
    engine::Button* b = button.Get();
    if (!b) return;
    // The null test must come before gameObject() is taken. An absent controller thus becomes a
    // null target: the button appears but its click does nothing.
    BindFirstAction(*b, target ? &target->gameObject() : nullptr, operation);
}

// Shared ending of the three announcements. Call it after ShowInfo, so that the translation pass
// at the end covers the new text.
void TipBoxCtrl::OfferClose() {
    // An announcement has nothing to decline: the cross would replay the
    // decline (and could move on a level a second time).
    Show(closeBtn.Get(), false);
    Offer(okBtn, this, "CloseView");
    LocalizePopup(gameObject());
}

// Closing.

void TipBoxCtrl::CloseView() {
    // The check stands before the sound, so a repeated click in the same frame is silent too.
    if (gameObject().IsDestroyPending()) return;
    PlayPopupClick();
    Close();
}

// Does more than CloseView, as it also has the game controller hide the box, but less than
// onClickBrack: no level change, no boss bar and no side pages.
void TipBoxCtrl::onClickOk() {
    if (gameObject().IsDestroyPending()) return;
    PlayPopupClick();
    if (GameController* gc = GameController::_instance.Get()) gc->HideBox();
    Close();
}

void TipBoxCtrl::onClickBrack() {
    // A second click in the same frame must not move on a second level.
    if (gameObject().IsDestroyPending()) return;
    PlayPopupClick();
    GameController* gc = GameController::_instance.Get();
    // Without a game controller the rest comes down to destroying the box, because
    // ShowSideScreenScrollViews needs the controller as well.
    if (gc) {
        // Declining the boss's box is the end of its level.
        if (Boss* boss = gc->boss.Get(); boss && boss->isFallDownTreasureBoxNow) gc->NextLevelGame();
        // The boss bar returns whether or not the level moved on, and Show ignores a failed Find.
        if (engine::GameObject* bossView = gc->bossInfoView.Get()) Show(bossView->Find("BossHPBarPanel"));
    }
    ShowSideScreenScrollViews(true);
    if (gc) gc->HideBox();
    Close();
}

// Destruction is left pending at first, and that state is what the checks in the closing methods
// test.
void TipBoxCtrl::Close() {
    engine().Destroy(gameObject());
}

}  // namespace game
