#pragma once
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace game {

// The run's state for script dumps (the "game" member); null outside the game scene.
nlohmann::json RunState(engine::Engine& engine);

}  // namespace game
