/*
 * Puts the colliders of a bullet and its children on its shooter's bullet layer, with a mask of
 * the other side's body layer, the steps and the clean-up area.
 */
#include "game/combat/PhysicsLayers.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace game {
namespace {

void Assign(engine::GameObject& bullet, int layer, int mask) {
    for (auto* collider : bullet.GetComponentsInChildren<engine::Collider2D>(true)) {
        collider->SetLayer(layer);
        collider->SetMask(mask);
    }
}

}  // namespace

void PhysicsLayers::MakePlayerBullet(engine::GameObject& bullet) {
    // Bits 11, 12 and 13: 2048 + 4096 + 8192 = 14336.
    Assign(bullet, PLAYER_BULLET, Bit(OPPONENT_PARTS) | Bit(STEPS) | Bit(REGISTER));
}

void PhysicsLayers::MakeOpponentBullet(engine::GameObject& bullet) {
    Assign(bullet, ENEMY_BULLET, Bit(PLAYER_BODY) | Bit(STEPS) | Bit(REGISTER));
}

}  // namespace game
