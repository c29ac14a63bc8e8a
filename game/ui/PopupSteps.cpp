/*
 * Stateless helpers that dialogs call while opening and closing: click sound, label translation,
 * an endless spin, hiding the pages beneath and wiring a button. The sound and the page switch
 * look up their controllers at each call and do nothing when these are absent, so a dialog needs
 * no checks of its own.
 */
#include "game/ui/PopupSteps.h"

#include "engine/tween/Shortcuts.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LocalizeLabels.h"
#include "game/data/LocalizationManager.h"
#include "game/meta/OutfitsCtrl.h"
#include "game/meta/ShopCtrl.h"
#include "game/run/GameController.h"
#include "game/ui/AudioCtrl.h"

namespace game {

void PlayPopupClick() {
    if (AudioCtrl* audio = AudioCtrl::Instance()) audio->PlayClickBtnAudio();
}

void LocalizePopup(engine::GameObject& root) {
    auto& texts = LocalizationManager::GetInstance();
    engine::LocalizeLabels(root, [&texts](const std::string& text) { return texts.GetValue(text); });
}

// Linear easing keeps the speed equal across the seam between two loops; an eased turn would slow
// down once per round.
void SpinForever(engine::GameObject& object, float secondsPerTurn) {
    engine::DoLocalRotate(object, 360, secondsPerTurn, engine::RotateMode::Add)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

void ShowSideScreenScrollViews(bool show) {
    GameController* gc = GameController::_instance.Get();
    if (!gc) return;
    if (ShopCtrl* shop = gc->shopCtrl.Get()) {
        if (engine::GameObject* page = shop->scrollView.Get()) page->SetActive(show);
    }
    if (OutfitsCtrl* outfits = gc->outfitsCtrl.Get()) {
        if (engine::GameObject* page = outfits->scrollView.Get()) page->SetActive(show);
    }
}

// Only the front entry is replaced, so later entries keep running on a click, and binding twice
// leaves the second operation rather than both.
void BindFirstAction(engine::Button& button, engine::GameObject* target, std::string operation) {
    button.gameObject().SetActive(true);
    engine::CallTarget action{engine::Handle<engine::GameObject>(target), std::move(operation)};
    if (button.onClick.empty()) {
        button.onClick.push_back(std::move(action));
    } else {
        button.onClick.front() = std::move(action);
    }
}

}  // namespace game
