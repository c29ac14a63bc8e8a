/*
 * Closes the panel once: it shows the shop's page again, then destroys its own object, ignoring
 * calls while that is pending.
 */
#include "game/ui/InfoView.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace game {

void InfoView::Awake() {
    Expose("CloseInfoView", [this] { CloseInfoView(); });
}

void InfoView::CloseInfoView() {
    if (gameObject().IsDestroyPending()) return;
    if (engine::GameObject* page = scrollView.Get()) page->SetActive(true);
    engine::Log::Info("CloseInfoView");
    engine().Destroy(gameObject());
}

}  // namespace game
