#pragma once
#include <string>

namespace game {

// One gun (resource "GunData"); gun G is row G - 1. Sprite "gun_<id>".
struct GunData {
    int id = 0;                      // informational
    std::string name;                // English name, also the localisation key
    int angleOfRotationNum = 0;      // swing angle, degrees
    int speedOfUpRotationNum = 0;    // degrees per second going up
    int speedOfDownRotationNum = 0;  // degrees per second going down
    int shootBuLLetsNum = 0;         // bullets of one tap
    int oneBulletDamageValue = 0;
    int lengthOfGunLine = 0;  // length of the aiming line
    int shotOrContinu = 0;    // 0: the bullets of a tap leave together; else one by one
    int bulletSpeed = 0;      // units per second, never above BULLET_SPEED_MAX
    int bulletSpanTimeM = 0;  // ms between bullets of a burst
    int bulletAngle = 0;      // full spread of a fan, degrees
    int trailingLength = 0;   // trail length; it lasts trailingLength / bulletSpeed s
    int soundEffectsNum = 0;  // 1-based shot sound

    bool operator==(const GunData&) const = default;
};

}  // namespace game
