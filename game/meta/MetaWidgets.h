#pragma once
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

class AudienceWork;

// Small steps the reward screens share beyond those of the shop screens (GoodsLook).
namespace screen {

// Whether the object is switched on itself (its screen may be hidden).
bool Shown(const engine::GameObject* object);
// The atlas picture of the sprite on the object, at the picture's natural size.
void SetPicture(engine::GameObject* object, const std::string& name);
// The fill of a progress bar on the object.
void SetBar(engine::GameObject* object, float value);
// A button that breathes to draw the eye: 0.9 and back over 0.3 s each, for
// ever. Earlier tweens of the object are killed first, so showings never pile up.
engine::Tween Pulse(engine::GameObject& object);
// Stops the breathing and puts the scale back.
void StopPulse(engine::GameObject& object);
// The one ad facade of the process, or null before the resident object exists.
AudienceWork* AdFacade();

}  // namespace screen
}  // namespace game
