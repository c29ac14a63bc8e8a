#pragma once
#include "engine/scene/Component.h"

namespace game {

// Marks a flight's street ornament, so the gunman's climb can find it.
class Ornament : public engine::Component {};

}  // namespace game
