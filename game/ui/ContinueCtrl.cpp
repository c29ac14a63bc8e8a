/*
 * Offers a knocked-off player a way back into the run. OpenView fills in the screen and hides the
 * boss's bar; from there CloseView ends the run, or ContinueVideo asks for a reward video whose
 * callback reaches SuccessContinue and resumes play. Both ways out hide the view and ask for the
 * bar back. The count of revives used lives in GameSave: OpenView reads it and SuccessContinue
 * raises it.
 */
#include "game/ui/ContinueCtrl.h"

#include <string>

#include "engine/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/LocalizeLabels.h"
#include "game/combat/GunController.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/data/LocalizationManager.h"
#include "game/run/GameController.h"
#include "game/sdk/SDKCtrl.h"

namespace game {
namespace {

void SetText(engine::GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<engine::Label>() : nullptr) label->SetText(text);
}

}  // namespace

void ContinueCtrl::Awake() {
    ClaimInstance(_instance, this);
    view = gameObject().Find("ContinueView");
    if (view) continueBtn = view->Find("ContinueBtn");
    Expose("ContinueVideo", [this] { ContinueVideo(); });
    Expose("CloseView", [this] { CloseView(); });
}

bool ContinueCtrl::IsOpen() const {
    return view && view->ActiveSelf();
}

void ContinueCtrl::OpenView() {
    engine::GameObject* screen = view.Get();
    if (!screen) return;
    screen->SetActive(true);
    GameController* gc = GameController::_instance.Get();
    SetText(screen->Find("scoreLabel"), std::to_string(gc ? gc->Score() : 0));

    if (engine::GameObject* button = continueBtn.Get()) {
        // Opened again in the same run: the old pulse goes first so they never stack.
        engine().Tweens().KillTweensOf(button->Id());
        // The pulse has to start from size 1: it grows to 1.2 and returns to 1 in 0.5 s, so each
        // restart of the loop joins the last without a jump.
        button->SetLocalScale({1, 1, 1});
        engine()
            .Tweens()
            .Sequence(button->Id())
            .Append(engine::DoScale(*button, 1.2f, 0.25f))
            .Append(engine::DoScale(*button, 1.0f, 0.25f))
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Restart);
        // The label shows the revives left, not those used: with a maximum of 3 and 1 used it
        // reads (2/3). With no save at hand, none count as used.
        const int used = GameSave::_instance ? GameSave::_instance->RevivePlayerNumOfInnings() : 0;
        SetText(button->Find("numLabel"), "(" + std::to_string(DataConfig::REVIVE_PLAYER_MAX - used) + "/" +
                                              std::to_string(DataConfig::REVIVE_PLAYER_MAX) + ")");
    }
    auto& texts = LocalizationManager::GetInstance();
    engine::LocalizeLabels(gameObject(), [&texts](const std::string& text) { return texts.GetValue(text); });
    ShowBossHpPanel(false);
}

void ContinueCtrl::ContinueVideo() {
    SDKCtrl* sdk = SDKCtrl::_instance.Get();
    AudienceWork* ads = sdk ? sdk->audienceWork.Get() : nullptr;
    if (!ads) return;
    // The video may end after this screen is gone, so the callback holds a handle and does nothing
    // once it is empty.
    engine::Handle<ContinueCtrl> self(this);
    ads->ShowReward(
        [self] {
            if (ContinueCtrl* screen = self.Get()) screen->SuccessContinue();
        },
        "shi_pin_fu_huo");
}

void ContinueCtrl::SuccessContinue() {
    GameController* gc = GameController::_instance.Get();
    if (gc) gc->SetIsGameOver(false);
    if (view) view->SetActive(false);
    if (GunController* gun = GunController::_instance.Get()) gun->PlayerContinue();
    ShowBossHpPanel(true);
    // The count goes up here and not when the video is asked for, so a video that gives no reward
    // uses up no revive.
    if (GameSave* save = GameSave::_instance.Get())
        save->SetRevivePlayerNumOfInnings(save->RevivePlayerNumOfInnings() + 1);
}

void ContinueCtrl::CloseView() {
    if (view) view->SetActive(false);
    if (GameController* gc = GameController::_instance.Get()) gc->GameOver();
    ShowBossHpPanel(true);
}

void ContinueCtrl::ShowBossHpPanel(bool show) {
    GameController* gc = GameController::_instance.Get();
    engine::GameObject* bossView = gc ? gc->bossInfoView.Get() : nullptr;
    // Without a boss view on show there is nothing to hide or restore, so closing the screen
    // cannot bring up a bar by itself.
    if (!bossView || !bossView->ActiveInHierarchy()) return;
    if (engine::GameObject* panel = bossView->Find("BossHPBarPanel")) panel->SetActive(show);
}

}  // namespace game
