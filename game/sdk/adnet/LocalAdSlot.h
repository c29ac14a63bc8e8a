#pragma once
#include <string>

#include "game/sdk/adnet/AdNetwork.h"

namespace game::adnet {

enum class AdKind { Banner, Interstitial, Rewarded };

// The local network's record of one ad object, shared by the object the game
// holds and the network that loads and shows it, so that either may go first.
struct LocalAdSlot {
    enum class State { Idle, Loading, Loaded, Showing, Destroyed };

    AdKind kind = AdKind::Banner;
    std::string unitId;
    AdListener listener;
    State state = State::Idle;
    // Unscaled seconds at which the load in progress completes.
    double loadDue = 0;
    // A banner the game wants on screen (once loaded).
    bool visible = true;
};

}  // namespace game::adnet
