/*
 * Start finds the logo and the button and picks the logo picture by language. The two animations
 * then mirror each other: alpha 0 and y -500 to step aside, alpha 1 and y 0 to return. A missing
 * object is skipped.
 */
#include "game/ui/StartViewCtrl.h"

#include "engine/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Sprite.h"
#include "game/data/LocalizationManager.h"
#include "game/run/GameController.h"

namespace game {

void StartViewCtrl::Start() {
    GameController* gc = GameController::_instance.Get();
    // The logo hangs under the game controller's UINode, not under this screen, so it is searched
    // for there.
    if (gc && gc->UINode) titel = gc->UINode->Find("LogoTitel");
    btnA = gameObject().Find("BtnA");
    if (auto* logo = titel ? titel->GetComponent<engine::Sprite>() : nullptr) {
        const bool chinese = LocalizationManager::GetInstance().LanguageNum() == LocalizationManager::CHINESE;
        logo->SetSpriteName(chinese ? "logodi2" : "logodi");
        logo->MakePixelPerfect();
    }
}

// Two fades at once, as the logo always had: a value tween and the widget's own fade.
void StartViewCtrl::FadeLogo(float from, float to) {
    auto* logo = titel ? titel->GetComponent<engine::Sprite>() : nullptr;
    if (!logo) return;
    // The tween can outlive the logo, so its callback checks a handle at each step instead of
    // keeping the raw pointer.
    engine::Handle<engine::Sprite> handle(logo);
    engine().Tweens().FromTo(
        logo->Id(), from, to,
        [handle](float a) {
            if (auto* sprite = handle.Get()) sprite->SetAlpha(a);
        },
        0.5f);
    // This fade ends at 0.3 s and the value tween at 0.5 s. Both aim at `to`, so the resting alpha
    // is the same whichever writes last.
    engine::DoFade(*logo, to, 0.3f);
}

void StartViewCtrl::ShowSpreadOutAnima() {
    FadeLogo(1, 0);
    if (btnA) engine::DoLocalMoveY(*btnA, -500, 0.3f);
}

void StartViewCtrl::ShowConvergeAnima() {
    FadeLogo(0, 1);
    if (btnA) engine::DoLocalMoveY(*btnA, 0, 0.3f);
}

}  // namespace game
