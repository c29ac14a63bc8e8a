#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/RecordingStore.h"
#include "engine/automation/RunRecorder.h"
#include "engine/automation/RunReplay.h"
#include "engine/automation/Script.h"
#include "engine/automation/ScriptCommands.h"
#include "engine/core/Heap.h"
#include "engine/core/Log.h"
#include "engine/net/OfflineWebBackend.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/null/HeadlessDriver.h"
#include "engine/platform/sdl/OffscreenDrawing.h"
#include "engine/platform/sdl/WindowHost.h"
#include "engine/resources/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "game/GameModule.h"
#include "game/autoplay/AutoPlayer.h"

namespace {

constexpr int kUsageError = 2;
// The game cannot start or go on: its own files are missing or broken.
constexpr int kStartFailure = 1;
// Without a window (no display) and without limits, ./play would otherwise never end.
constexpr double kWindowlessSeconds = 10;

int UsageError(const std::string& message) {
    std::cerr << "tarnwick: " << message << "\nTry 'tarnwick --help' for the options.\n";
    return kUsageError;
}

// --verify: 0 reproduced, 3 not, 2 malformed (the usage error's code: the input is at fault).
constexpr int kNotReproduced = 3;

int Verify(const app::Options& options) {
    engine::ReplaySetup setup;
    setup.registerGame = [](engine::Engine& engine) { game::RegisterGame(engine); };
    setup.firstScene = std::string(game::kFirstScene);
    setup.assetsDir = options.assetsDir;
    setup.prepare = [](engine::Engine& engine) {
        // As a headless run is played: the drawing is there for what measures labels.
        engine::AttachOffscreenDrawing(engine);
    };
    const engine::ReplayOutcome outcome = engine::ReplayFile(*options.verify, setup);
    std::cout << outcome.Json() << std::endl;
    switch (outcome.verdict) {
        case engine::ReplayOutcome::Verdict::Reproduced:
            return 0;
        case engine::ReplayOutcome::Verdict::Differs:
            return kNotReproduced;
        case engine::ReplayOutcome::Verdict::Malformed:
            break;
    }
    return kUsageError;
}

int Run(const app::Options& options) {
    if (options.verify) return Verify(options);
    engine::TuneHeap();
    // Held until the process ends: a second copy on the same folder would write over this one's progress.
    auto folderLock = engine::DataFolderLock::Acquire(options.dataDir);
    // Without the lock there is no telling whether another copy writes to the folder: refused like a second copy.
    if (folderLock.Result() != engine::DataFolderLock::Outcome::Held) {
        std::cerr << "tarnwick: " << folderLock.Message() << '\n';
        return kUsageError;
    }
    // By error code: a path the system refuses (too long, a loop of links) must not throw out of the start.
    std::error_code assetsError;
    if (options.assetsDir && !std::filesystem::is_directory(*options.assetsDir, assetsError)) {
        std::cerr << "tarnwick: the assets folder '" << options.assetsDir->string() << "' "
                  << (assetsError && assetsError != std::errc::no_such_file_or_directory
                          ? "cannot be used (" + assetsError.message() + ")"
                          : std::string("does not exist"))
                  << '\n';
        return kStartFailure;
    }

    std::uint64_t seed = app::ChooseSeed(options);
    engine::EngineConfig config;
    if (options.assetsDir) config.assetsDir = *options.assetsDir;
    config.dataDir = options.dataDir;
    config.seed = seed;
    // Every run is recorded, so that its result can be played again and checked.
    std::unique_ptr<engine::KeyValueStore> saved;
    if (options.dataDir.empty()) {
        saved = std::make_unique<engine::MemoryStore>();
    } else {
        saved = engine::SqliteStore::Open(options.dataDir / "store.db");
    }
    auto recording = std::make_unique<engine::RecordingStore>(std::move(saved));
    const engine::RecordingStore& recordingStore = *recording;
    config.store = std::move(recording);
    engine::Engine engine(std::move(config));
    engine.Service<engine::RunRecorder>().Record(
        recordingStore, seed, options.dataDir.empty() ? std::filesystem::path() : options.dataDir / "runs");
#ifdef __EMSCRIPTEN__
    // Built for Node (the browser's floating point without a browser): no fetch there, so no network.
    engine.Service<engine::WebRequests>().SetBackend(std::make_unique<engine::OfflineWebBackend>());
#endif
    game::RegisterGame(engine);
    // Without its scenes there is nothing to play: say so and stop instead of spinning.
    engine.Scenes().OnSceneFailed([&engine](const std::string& name, const std::string& why) {
        std::cerr << "tarnwick: cannot go on: scene '" << name << "' " << why << '\n';
        engine.RequestQuit(kStartFailure);
    });
    // The bot's lines are the only other thing on standard output besides script dumps.
    if (options.autoplay) game::AutoPlayer::Attach(engine, {*options.autoplay, seed}, std::cout);

    // Parsed once the game has added its own commands.
    std::optional<engine::Script> script;
    if (!options.script.empty()) {
        auto loaded = engine::LoadScript(options.script, engine.Scripting());
        if (auto* error = std::get_if<engine::ScriptError>(&loaded)) {
            std::cerr << "tarnwick: " << error->message << '\n';
            return kUsageError;
        }
        script = std::move(std::get<engine::Script>(loaded));
    }

    engine::RunLimits limits{options.frames, options.seconds};
    engine::Log::Info("seed " + std::to_string(seed) + " (replay with --seed " + std::to_string(seed) + ")");
    // Built at once, not at the end of the first frame, so that the first
    // picture already shows it; after the drawing is attached, so that its
    // labels get their fonts ready.
    auto firstScene = [&engine] { engine.Scenes().LoadSceneNow(game::kFirstScene); };

    if (!options.headless) {
        std::string error;
        if (auto window = engine::WindowHost::Open(engine, error)) {
            firstScene();
            if (script) window->SetScript(std::move(*script), engine.Scripting());
            return window->Run(limits);
        }
        std::cerr << "tarnwick: cannot open a window (" << error << "); running headless instead\n";
        bool scriptQuits = script && script->Uses("quit");
        if (!limits.frames && !limits.seconds && !scriptQuits) limits.seconds = kWindowlessSeconds;
    }
    // Headless: drawn only when a screenshot asks for a picture; sound goes nowhere.
    engine::AttachOffscreenDrawing(engine);
    engine.Service<engine::AudioSystem>().UseDummyDriver();
    firstScene();
    engine::HeadlessDriver driver(engine, limits);
    if (script) driver.SetScript(std::move(*script), engine.Scripting());
    return driver.Run();
}

}  // namespace

int main(int argc, char** argv) {
    // A closed standard output (`| head`) makes writes fail instead of killing the game
    // before its clean shutdown; the streams then stop writing.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::ParseCommandLine(args, app::Environment::FromProcess());
    if (auto* error = std::get_if<app::CommandLineError>(&parsed)) return UsageError(error->message);
    const auto& options = std::get<app::Options>(parsed);
    if (options.help) {
        std::cout << app::Usage();
        return 0;
    }
    // The last guard: whatever still throws ends the game with a message and its exit code, never an abort.
    try {
        return Run(options);
    } catch (const std::exception& error) {
        std::cerr << "tarnwick: cannot go on: " << error.what() << '\n';
        return kStartFailure;
    }
}
