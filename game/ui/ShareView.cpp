/*
 * Offers sharing through two buttons: ClickShare reports the event, starts the share and then
 * closes by way of CloseView, skipping either service when it is absent.
 */
#include "game/ui/ShareView.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/sdk/AttributionUtil.h"
#include "game/sdk/FacebookCtrl.h"

namespace game {

void ShareView::Awake() {
    Expose("ClickShare", [this] { ClickShare(); });
    Expose("CloseView", [this] { CloseView(); });
}

void ShareView::ClickShare() {
    // Keeps a second click in the same frame from reporting and sharing twice.
    if (gameObject().IsDestroyPending()) return;
    // The source tells the pop-up's shares apart from the start screen's.
    if (AttributionUtil* events = AttributionUtil::Instance()) events->AddShareStartEvent("tan_chuang");
    if (FacebookCtrl* social = FacebookCtrl::_instance.Get()) social->FBShare();
    CloseView();
}

void ShareView::CloseView() {
    engine().Destroy(gameObject());
}

}  // namespace game
