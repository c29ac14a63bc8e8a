#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The physics layers of play. Each shooter's bullets get a layer that its own
// colliders leave out, so a bullet never strikes the one who fired it.
struct PhysicsLayers {
    static constexpr int PLAYER_BODY = 8;      // the gunman's "Player" collider
    static constexpr int PLAYER_BULLET = 9;    // the gunman's bullets
    static constexpr int ENEMY_BULLET = 10;    // opponents' bullets
    static constexpr int OPPONENT_PARTS = 11;  // "Head" and "Body" of enemies and bosses
    static constexpr int STEPS = 12;           // steps and landings
    static constexpr int REGISTER = 13;        // the clean-up area
    static constexpr int DEBRIS = 14;          // blood, dust, fallen guns, coins

    static constexpr int Bit(int layer) { return 1 << layer; }

    // Sets the layer and mask of every collider of a freshly fired bullet.
    static void MakePlayerBullet(engine::GameObject& bullet);
    static void MakeOpponentBullet(engine::GameObject& bullet);
};

}  // namespace game
