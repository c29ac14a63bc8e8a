#pragma once
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace game {

// The rewards around the runs for script dumps (the "meta" member): helmets,
// rank and goals, black list, lucky draw, prize wheel, treasure box. Null
// outside the game scene.
nlohmann::json MetaState(engine::Engine& engine);

}  // namespace game
