// The game in a browser page: the same engine and game as the desktop build,
// its assets preloaded by the page into /assets, its saves on the browser's
// storage mounted at /data by the page before this starts.
#include <iostream>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "engine/automation/RecordingStore.h"
#include "engine/automation/RunRecorder.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/WindowHost.h"
#include "engine/platform/web/WebHost.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SqliteStore.h"
#include "game/GameModule.h"

int main() {
    const std::uint64_t seed = app::ChooseSeed({});
    engine::EngineConfig config;
    config.assetsDir = "/assets";
    config.dataDir = "/data";
    config.seed = seed;
    // Every run is recorded, as on the desktop, and kept in /data/runs.
    auto recording = std::make_unique<engine::RecordingStore>(engine::SqliteStore::Open("/data/store.db"));
    const engine::RecordingStore& recordingStore = *recording;
    config.store = std::move(recording);
    engine::Engine engine(std::move(config));
    engine.Service<engine::RunRecorder>().Record(recordingStore, seed, "/data/runs");
    game::RegisterGame(engine);
    engine::Log::Info("seed " + std::to_string(seed));
    engine.Scenes().LoadScene(game::kFirstScene);

    std::string error;
    auto window = engine::WindowHost::Open(engine, error);
    if (!window) {
        std::cerr << "tarnwick: cannot draw in this page (" << error << ")\n";
        return 1;
    }
    engine::WebHost host(engine, *window);
    host.Run();
}
