#pragma once
#include "engine/scene/Component.h"

namespace game {

// Marks a dropped coin. It does nothing by itself: its coin label credits it
// and removes it.
class Coin : public engine::Component {};

}  // namespace game
