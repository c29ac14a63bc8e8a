// Navigation between the start screen and the side screens, and the game-over screen.
#include <string>

#include "engine/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Label.h"
#include "game/combat/GunController.h"
#include "game/data/GameSave.h"
#include "game/data/LocalizationManager.h"
#include "game/meta/AchievementCtrl.h"
#include "game/meta/BlackListCtrl.h"
#include "game/meta/HelmetCtrl.h"
#include "game/meta/OutfitsCtrl.h"
#include "game/meta/ShopCtrl.h"
#include "game/run/GameController.h"
#include "game/run/MyFollowTarget.h"
#include "game/sdk/SDKCtrl.h"
#include "game/ui/AudioCtrl.h"
#include "game/ui/HelpCtrl.h"
#include "game/ui/StartViewCtrl.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

// Null when the SDK object or its ad part is absent; the helpers below then skip the ad and the
// screens work as usual.
AudienceWork* Ads() {
    SDKCtrl* sdk = SDKCtrl::_instance.Get();
    return sdk ? sdk->audienceWork.Get() : nullptr;
}

void Banner(bool show) {
    if (AudienceWork* ads = Ads()) ads->BannerState(show);
}

void ClickSound() {
    if (AudioCtrl* audio = AudioCtrl::Instance()) audio->PlayClickBtnAudio();
}

// The first opening in a process shows an interstitial; the flag is set
// first, so one that fails or is missing still counts as shown.
void InterstitialOnce(bool& shown, const char* placement) {
    if (shown) return;
    shown = true;
    if (AudienceWork* ads = Ads()) ads->ShowInterstitial({}, placement);
}

// Accepts null, so the result of a Find can be passed straight in; a missing child or one without
// a Label is passed over silently.
void SetText(engine::GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<engine::Label>() : nullptr) label->SetText(text);
}

}  // namespace

// An unset or dead handle is ignored, but the object that owns the handle is not covered: callers
// check `gc` or `gun` themselves before reading a field from it.
void UIController::SetActive(const engine::Handle<engine::GameObject>& object, bool active) const {
    if (object) object->SetActive(active);
}

// Switches the gunman, game view, start view and map together for the achievement and black list
// screens. The outfits and shop screens do not use it: they hide the level panel, start view and
// best label, and leave the map and the gunman alone.
void UIController::ShowPlayScene(bool show) {
    GameController* gc = GameController::_instance.Get();
    if (GunController* gun = GunController::_instance.Get()) SetActive(gun->player, show);
    if (gc) SetActive(gc->gameView, show);
    SetActive(startView, show);
    if (gc) SetActive(gc->mapA, show);
}

void UIController::ClickOutfitsViewBtn() {
    Banner(false);
    ClickSound();
    // The method is called by name after 0.3 seconds, so renaming it means changing this string as
    // well.
    Invoke("OutfitsCtrlShowOpenAinima", 0.3f);
}

// Second half of ClickOutfitsViewBtn. It hides the level panel, the start view and the best label,
// and CloseOutfitsView shows the same three again, so a change to one list belongs in the other.
// The camera's ShotDown and Rise pair up in the same way, as do the start view's spread-out and
// converge animations.
void UIController::OutfitsCtrlShowOpenAinima() {
    InterstitialOnce(SDKCtrl::isShowShowOutfitsInterstitialAd, "pi_fu_cha_ping");
    SetActive(levelPanel, false);
    if (MyFollowTarget* camera = MyFollowTarget::_instance.Get()) camera->ShotDown();
    if (StartViewCtrl* start = StartViewCtrl::_instance.Get()) start->ShowSpreadOutAnima();
    SetActive(startView, false);
    GameController* gc = GameController::_instance.Get();
    if (OutfitsCtrl* outfits = gc ? gc->outfitsCtrl.Get() : nullptr) outfits->ShowOpenAinima();
    if (gc) SetActive(gc->bestLabel, false);
}

void UIController::CloseOutfitsView() {
    Banner(true);
    SetActive(levelPanel, true);
    if (MyFollowTarget* camera = MyFollowTarget::_instance.Get()) camera->Rise();
    if (StartViewCtrl* start = StartViewCtrl::_instance.Get()) start->ShowConvergeAnima();
    GameController* gc = GameController::_instance.Get();
    if (OutfitsCtrl* outfits = gc ? gc->outfitsCtrl.Get() : nullptr) outfits->ShowCloseAinima();
    // The red dot is tested again before the start view returns, so the view does not reappear
    // with its old state.
    if (gc) gc->TestStartViewRedDot();
    SetActive(startView, true);
    if (gc) SetActive(gc->bestLabel, true);
}

void UIController::ClickShopViewBtn() {
    Banner(false);
    ClickSound();
    // Called by name, as for the outfits screen, so the string must follow the method's name.
    Invoke("ShopCtrlShowOpenAinima", 0.3f);
}

// Follows the steps of the outfits screen but has its own flag and placement, so opening one
// screen does not use up the other's interstitial. CloseShopView undoes the hiding done here.
void UIController::ShopCtrlShowOpenAinima() {
    InterstitialOnce(SDKCtrl::isShowShopGunInterstitialAd, "qiang_zhi_cha_ping");
    SetActive(levelPanel, false);
    if (MyFollowTarget* camera = MyFollowTarget::_instance.Get()) camera->ShotDown();
    GameController* gc = GameController::_instance.Get();
    if (ShopCtrl* shop = gc ? gc->shopCtrl.Get() : nullptr) shop->ShowOpenAinima();
    if (StartViewCtrl* start = StartViewCtrl::_instance.Get()) start->ShowSpreadOutAnima();
    SetActive(startView, false);
    if (gc) SetActive(gc->bestLabel, false);
}

// Brings back the banner that ClickShopViewBtn took away, then the three hidden objects and the
// camera.
void UIController::CloseShopView() {
    Banner(true);
    SetActive(levelPanel, true);
    if (MyFollowTarget* camera = MyFollowTarget::_instance.Get()) camera->Rise();
    if (StartViewCtrl* start = StartViewCtrl::_instance.Get()) start->ShowConvergeAnima();
    GameController* gc = GameController::_instance.Get();
    if (ShopCtrl* shop = gc ? gc->shopCtrl.Get() : nullptr) shop->ShowCloseAinima();
    if (gc) gc->TestStartViewRedDot();
    SetActive(startView, true);
    if (gc) SetActive(gc->bestLabel, true);
}

// Opens at once, with no delay, interstitial or banner change, which is why CloseEliteAccessBtn
// has no banner to bring back.
void UIController::ClickEliteAccessBtn() {
    ClickSound();
    if (AchievementCtrl* achievements = AchievementCtrl::_instance.Get()) achievements->OpenAchievementView();
    ShowPlayScene(false);
}

void UIController::CloseEliteAccessBtn() {
    if (AchievementCtrl* achievements = AchievementCtrl::_instance.Get()) achievements->CloseView();
    ShowPlayScene(true);
    if (GameController* gc = GameController::_instance.Get()) gc->TestStartViewRedDot();
}

void UIController::ClickBlackListBtn() {
    ClickSound();
    GameController* gc = GameController::_instance.Get();
    // This controller is reached through the run controller, not through an instance of its own,
    // so without a run controller the list is neither opened nor closed.
    if (BlackListCtrl* list = gc ? gc->blackListCtrl.Get() : nullptr) list->OpenView();
    ShowPlayScene(false);
}

void UIController::CloseBlackListBtn() {
    GameController* gc = GameController::_instance.Get();
    if (BlackListCtrl* list = gc ? gc->blackListCtrl.Get() : nullptr) list->CloseView();
    ShowPlayScene(true);
    if (gc) gc->TestStartViewRedDot();
}

// Unlike the two screens above, this one hides nothing, so the play scene remains behind it.
void UIController::ClickHelpBtn() {
    ClickSound();
    if (HelpCtrl* help = HelpCtrl::_instance.Get()) help->OpenHelpView();
}

void UIController::CloseHelmetView() {
    if (HelmetCtrl* helmets = HelmetCtrl::_instance.Get()) helmets->CloseView();
    // Only the gunman is switched on again; the rest of the play scene is left as it is.
    if (GunController* gun = GunController::_instance.Get()) SetActive(gun->player, true);
}

// Game over.

void UIController::OpenGameOverView() {
    // Without the view nothing else happens, so the level panel and boss info also stay as they
    // were.
    engine::GameObject* view = gameOverView.Get();
    if (!view) return;
    view->SetActive(true);
    SetActive(levelPanel, false);
    auto& texts = LocalizationManager::GetInstance();
    GameController* gc = GameController::_instance.Get();
    // Missing sources fall back to plain values: best score 0 without a save, level 1 and score 0
    // without a run controller.
    const int best = GameSave::_instance ? GameSave::_instance->BestScore() : 0;
    // The children are found by name, so renaming one in the view leaves its label with the old
    // text and no error. A best score of 120 reads as the translated title followed by ":120".
    SetText(view->Find("bestScoreLabel"), texts.GetValue("best score") + ":" + std::to_string(best));
    SetText(view->Find("levelLabel"), texts.GetValue("level") + ":" + std::to_string(gc ? gc->Level() : 1));
    SetText(view->Find("scoreTitleLabel"), texts.GetValue("score"));
    SetText(view->Find("scoreLabel"), std::to_string(gc ? gc->Score() : 0));
    if (gc) SetActive(gc->bossInfoView, false);
    if (engine::GameObject* button = view->Find("VideoCoinBtn")) {
        // Opening the view again would otherwise run a second pulse on the same button, and the
        // two would fight over its scale.
        engine().Tweens().KillTweensOf(button->Id());
        // An endless pulse: 0.3 s down to 0.9 and 0.3 s back to 1.0. Each pass ends at full size,
        // so the yoyo's reversed pass joins on without a jump.
        engine()
            .Tweens()
            .Sequence(button->Id())
            .Append(engine::DoScale(*button, 0.9f, 0.3f))
            .Append(engine::DoScale(*button, 1.0f, 0.3f))
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

// The innings data is cleared before the reload, so the reload does not start from the finished
// run's data. Without a run controller the call does nothing and the view stays open.
void UIController::CloseGameOverView() {
    GameController* gc = GameController::_instance.Get();
    if (!gc) return;
    gc->CleanOfInningsData();
    gc->Reload();
}

}  // namespace game
