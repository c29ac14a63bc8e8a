/*
 * Gives each rigid body found among the object's children one random push at the start: up to 60
 * sideways, 50 to 100 upward.
 */
#include "game/combat/GroundDustCtrl.h"

#include "engine/Engine.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace game {

void GroundDustCtrl::Start() {
    auto& rng = engine().Rng();
    for (auto* body : gameObject().GetComponentsInChildren<engine::Rigidbody2D>(true)) {
        const float x = rng.Range(-1.0f, 1.0f) * 60;
        const float y = rng.Range(0.5f, 1.0f) * 100;
        body->AddForce({x, y, 0});
    }
}

}  // namespace game
