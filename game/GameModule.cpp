#include "game/GameModule.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ui/ShowcaseCtrl.h"

namespace game {

void RegisterGame(engine::Engine& engine) { engine.Components().Register<ShowcaseCtrl>("ShowcaseCtrl"); }

}  // namespace game
