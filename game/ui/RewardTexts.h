#pragma once
#include <string>

namespace game {

// The sentences of the reward pop-ups, in the player's language. English
// sentences carry the gun's table name; Chinese ones its translation and
// the measure word for guns.

// "get Tommy Gun"
std::string GunWonText(int gunID);
// "get Tommy Gun \n shoots for 10 times": a gun lent for a few shots.
std::string GunTrialText(int gunID);
// The helmet offer and announcement.
std::string HelmetText();

// The localisation key of the helmet sentence (its \n is a real line break).
inline constexpr const char* HELMET_TEXT_KEY = "get helmet for \n securing from one attack";

}  // namespace game
