/*
 * Links an ad object to the network through a shared slot, registered on construction and
 * discarded by Destroy. The network is held by handle, so once it has gone, Load and Present do
 * nothing.
 */
#include "game/sdk/adnet/LocalAds.h"

#include "game/sdk/adnet/LocalAdNetwork.h"

namespace game::adnet {

LocalAdLink::LocalAdLink(LocalAdNetwork& network, AdKind kind, const std::string& unitId)
    : network_(&network), slot_(std::make_shared<LocalAdSlot>()) {
    slot_->kind = kind;
    slot_->unitId = unitId;
    network.Adopt(slot_);
}

// An ad dropped without Destroy still leaves the network's lists.
LocalAdLink::~LocalAdLink() {
    Destroy();
}

void LocalAdLink::Load() {
    if (LocalAdNetwork* network = network_.Get()) network->StartLoad(slot_);
}

void LocalAdLink::Destroy() {
    // Makes repeated calls harmless, which the destructor needs after an explicit Destroy; a
    // network being destroyed also marks its slots this way.
    if (slot_->state == LocalAdSlot::State::Destroyed) return;
    if (LocalAdNetwork* network = network_.Get()) {
        network->Discard(slot_);
    } else {
        slot_->state = LocalAdSlot::State::Destroyed;
    }
}

void LocalAdLink::Present() {
    if (LocalAdNetwork* network = network_.Get()) network->Present(slot_);
}

}  // namespace game::adnet
