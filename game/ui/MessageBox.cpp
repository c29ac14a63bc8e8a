#include "game/ui/MessageBox.h"

#include "engine/Engine.h"
#include "engine/ui/Widget.h"
#include "game/meta/OutfitsCtrl.h"
#include "game/run/GameController.h"
#include "game/ui/PopupSteps.h"

namespace game {

void MessageBox::Awake() {
    Expose("CloseView", [this] { CloseView(); });
}

void MessageBox::Start() {
    ShowSideScreenScrollViews(false);
    for (engine::Widget* widget : gameObject().GetComponentsInChildren<engine::Widget>(true)) {
        widget->depth += DEPTH_RAISE;
    }
}

void MessageBox::CloseView() {
    engine::GameObject& self = gameObject();
    if (self.IsDestroyPending()) return;
    if (engine::GameObject* page = scrollView.Get()) page->SetActive(true);
    ShowSideScreenScrollViews(true);
    // Gone before the wardrobe looks again, so that its next message opens a
    // fresh box rather than writing into this closing one.
    engine().Destroy(self);
    GameController* gc = GameController::_instance.Get();
    if (OutfitsCtrl* outfits = gc ? gc->outfitsCtrl.Get() : nullptr) outfits->WaitTestingNewUnlockOutfits();
}

}  // namespace game
