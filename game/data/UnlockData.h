#pragma once
#include <string>

namespace game {

// How an outfit is unlocked (resource "SkinUnlockData"); outfit O is row O - 1.
struct SkinUnlockData {
    int id = 0;             // informational
    std::string name;       // English name, also the localisation key
    int unlockValue = 0;    // price or threshold, depending on the mode
    int unlockModeNum = 0;  // a DataConfig::UNLOCK_NUM value

    bool operator==(const SkinUnlockData&) const = default;
};

// How a gun is unlocked (resource "GunUnlockData"); gun G is row G - 1.
struct GunUnlockData {
    int id = 0;             // informational
    int unlockValue = 0;    // price or threshold, depending on the mode
    int unlockModeNum = 0;  // a DataConfig::UNLOCK_NUM value

    bool operator==(const GunUnlockData&) const = default;
};

}  // namespace game
