/*
 * Once started, waits COLLIDER_DELAY seconds, then enables the object's circle collider if it has
 * one.
 */
#include "game/combat/WallSust.h"

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/scene/GameObject.h"

namespace game {

void WallSust::Start() {
    Invoke("EnableCollider", COLLIDER_DELAY, [this] {
        if (auto* circle = gameObject().GetComponent<engine::CircleCollider2D>()) circle->SetEnabled(true);
    });
}

}  // namespace game
