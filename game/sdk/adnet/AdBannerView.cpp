/*
 * Exposes Click by name and forwards it to onTap, if set.
 */
#include "game/sdk/adnet/AdBannerView.h"

namespace game::adnet {

void AdBannerView::Awake() {
    Expose("Click", [this] { Click(); });
}

void AdBannerView::Click() {
    if (auto tap = onTap) tap();
}

}  // namespace game::adnet
