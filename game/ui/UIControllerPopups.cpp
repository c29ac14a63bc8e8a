// The pop-up factories and the two full-screen fades.
#include "engine/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/data/LocalizationManager.h"
#include "game/meta/GoodsLook.h"
#include "game/run/GameController.h"
#include "game/ui/FullScreenCover.h"
#include "game/ui/TipBoxCtrl.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

// This box is loaded by path, while the other pop-ups come from the controller's own fields.
constexpr const char* kMessageBox = "Prefabs/UI/MessageBox";
// About as many characters of the box's bold type as its panel holds on a line.
constexpr int kMessageColumns = 20;

// Parent of the pop-ups made here. While there is no run controller or UI node it is null, and the
// factories then create nothing.
engine::GameObject* UiRoot() {
    GameController* gc = GameController::_instance.Get();
    return gc ? gc->UINode.Get() : nullptr;
}

}  // namespace

// Null also comes back when the created box has no TipBoxCtrl on it.
TipBoxCtrl* UIController::CreateTipBoxView() {
    engine::GameObject* root = UiRoot();
    engine::GameObject* box = root ? engine().Instantiate(tipBoxViewPrf, root) : nullptr;
    return box ? box->GetComponent<TipBoxCtrl>() : nullptr;
}

engine::GameObject* UIController::CreateGainCoinEffectView() {
    engine::GameObject* root = UiRoot();
    return root ? engine().Instantiate(gainCoinEffectViewPrf, root) : nullptr;
}

engine::GameObject* UIController::CreateVideoLoadingView() {
    engine::GameObject* root = UiRoot();
    return root ? engine().Instantiate(videoLoadingView, root) : nullptr;
}

// Works by tag, not by a remembered pointer, so it removes every open copy and does nothing if the
// view has already timed out. The string must stay equal to VideoLoadingView::TAG.
void UIController::DestroyVideoLoadingView() {
    for (engine::GameObject* view : engine().FindAllWithTag("VideoLoadingView")) engine().Destroy(*view);
}

engine::GameObject* UIController::CreateShareView() {
    engine::GameObject* root = UiRoot();
    return root ? engine().Instantiate(shareView, root) : nullptr;
}

void UIController::CreateMessageBtnBox(const std::string& str) {
    engine::GameObject* box = nullptr;
    for (engine::GameObject* open : engine().FindAllWithTag("MessageBox")) {
        if (!open->IsDestroyPending()) {
            box = open;
            break;
        }
    }
    if (!box) {
        engine::GameObject* root = UiRoot();
        box = root ? engine().Instantiate(kMessageBox, root) : nullptr;
    }
    if (!box) return;
    // Translated before it is broken in two: a broken line is no key of the
    // translation table any more. A gun or outfit name makes "… unlocked"
    // wider than the panel; a text that already has its own line breaks is
    // shown as written.
    const std::string shown = LocalizationManager::GetInstance().GetValue(str);
    const bool broken = shown.find('\n') != std::string::npos;
    if (auto* label = box->GetComponentInChildren<engine::Label>(true))
        label->SetText(broken ? shown : goods::WrapInTwo(shown, kMessageColumns));
}

// The alpha is set to `from` before the tween starts, so the cover does not flash at its old
// value. The cover stays active after the fade, even at alpha 0.
void UIController::FadeCover(float from, float to) {
    engine::GameObject* cover = flashBlack.Get();
    auto* sprite = cover ? cover->GetComponent<engine::Sprite>() : nullptr;
    if (!sprite) return;
    cover->SetActive(true);
    engine::Handle<engine::Sprite> handle(sprite);
    sprite->SetAlpha(from);
    if (auto* onTop = cover->GetComponent<FullScreenCover>()) onTop->RaiseAboveAll();
    engine()
        .Tweens()
        .FromTo(
            sprite->Id(), from, to,
            [handle](float a) {
                if (auto* s = handle.Get()) s->SetAlpha(a);
            },
            0.2f)
        .SetEase(engine::Ease::Linear);
}

void UIController::ShowFadeOutBlack() {
    // The black goes from opaque to clear and uncovers the screen; ShowFadeInBlack does the
    // reverse.
    FadeCover(1, 0);
}

void UIController::ShowFadeInBlack() {
    FadeCover(0, 1);
}

}  // namespace game
