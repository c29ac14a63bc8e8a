#pragma once
#include "engine/scene/Component.h"

namespace game {

// Marks a drop of blood. It does nothing by itself: the spurt that made it
// pushes it, and the particle cap and its timer remove it.
class Blood : public engine::Component {};

}  // namespace game
