#pragma once

namespace engine {
class Engine;
}

namespace game {

// Registers the data components ("GameSave", "I18NText") and connects the
// process-wide holders (GameData, GameConfig, LocalizationManager, I18N) to the
// engine's store, resources, platform and random draws until the engine goes.
void RegisterData(engine::Engine& engine);

// The connection itself, kept as an engine service so it ends with the engine.
class DataBindings {
public:
    explicit DataBindings(engine::Engine& engine);
    ~DataBindings();
    DataBindings(const DataBindings&) = delete;
    DataBindings& operator=(const DataBindings&) = delete;
};

}  // namespace game
