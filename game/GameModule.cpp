#include "game/GameModule.h"

namespace game {

void RegisterGame(engine::Engine& /*engine*/) {}

}  // namespace game
