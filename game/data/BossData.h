#pragma once
#include <string>

namespace game {

// One boss (resource "BossData"); boss B is row B - 1.
struct BossData {
    int bossID = 0;    // informational
    std::string name;  // English name, also the localisation key
    int gunNum = 0;    // gun the boss carries: its picture and shot sound
    int colorNum = 0;  // 1-based; the colour kind is colorNum - 1

    bool operator==(const BossData&) const = default;
};

}  // namespace game
