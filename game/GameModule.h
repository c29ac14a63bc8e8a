#pragma once

namespace engine {
class Engine;
}

namespace game {

// Registers the game's components, scenes and services with the engine.
void RegisterGame(engine::Engine& engine);

// The scene a fresh start opens: the loader, which then brings in "main".
inline constexpr const char* kFirstScene = "loading";

}  // namespace game
