#pragma once
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace game {

// The loadout for script dumps (the "loadout" member): the gun and outfit in
// use, the trials, the saved item states and the gun shop's and wardrobe's
// pages; null outside the game scene.
nlohmann::json LoadoutState(engine::Engine& engine);

}  // namespace game
