// The gun shop and the wardrobe: opening each screen (its 54 tiles built from
// the save and laid out, the first frame drawn), and a frame of the start
// screen while an outfit trial counts down and saves its time every frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/OffscreenDrawing.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "game/GameModule.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/meta/OutfitsCtrl.h"
#include "game/meta/ShopCtrl.h"
#include "game/run/GameController.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;

// The game scene on a saved store in a fresh folder, drawn offscreen.
struct GameScene {
    GameScene() : dir(Folder()), engine(Config(dir)) {
        game::RegisterGame(engine);
        engine.Service<engine::AudioSystem>().UseDummyDriver();
        engine::AttachOffscreenDrawing(engine);
        engine.Scenes().LoadSceneNow(game::GameController::SCENE_NAME);
        Frames(200);  // past the fades of the scene's start
    }
    ~GameScene() { std::filesystem::remove_all(dir); }

    static std::filesystem::path Folder() {
        auto path = std::filesystem::temp_directory_path() / ("tarnwick-loadout-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }
    static engine::EngineConfig Config(const std::filesystem::path& dir) {
        engine::EngineConfig config;
        config.dataDir = dir;
        config.seed = 5;
        return config;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    double DrawnFrame() {
        const auto start = Clock::now();
        engine.Frame(kFrame);
        engine.Service<engine::Renderer>().DrawNow(false);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    std::filesystem::path dir;
    engine::Engine engine;
    engine::ScopedLogSink quiet{[](engine::LogLevel, std::string_view) {}};
};

// One opening: the screen's own opening (every tile set up again from the save)
// and the frame that shows it, drawn. The first opening also builds the tiles
// and renders every label's text once; it is reported apart.
template <class Screen>
void OpenScreen(benchmark::State& state) {
    GameScene scene;
    Screen* screen = Screen::_instance.Get();
    if (!screen) {
        state.SkipWithError("no screen in the scene");
        return;
    }
    double building = 0;
    double drawing = 0;
    auto open = [&] {
        const auto start = Clock::now();
        screen->ShowOpenAinima();
        const double opened = std::chrono::duration<double>(Clock::now() - start).count();
        const double drawn = scene.DrawnFrame();
        building += opened;
        drawing += drawn;
        return opened + drawn;
    };
    auto close = [&] {
        screen->ShowCloseAinima();
        scene.Frames(60);
    };
    state.counters["first_open_ms"] = open() * 1000;
    // The first opening's own work (the tiles built and set up), without the frame drawn.
    state.counters["first_build_ms"] = building * 1000;
    close();
    building = drawing = 0;
    for (auto _ : state) {
        state.SetIterationTime(open());
        close();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["build_ms"] = building / n * 1000;
    state.counters["frame_drawn_ms"] = drawing / n * 1000;
}

// For comparison: one frame of the start screen, drawn.
void BM_StartScreenDrawnFrame(benchmark::State& state) {
    GameScene scene;
    for (auto _ : state) state.SetIterationTime(scene.DrawnFrame());
}
BENCHMARK(BM_StartScreenDrawnFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_OpenGunShop(benchmark::State& state) {
    OpenScreen<game::ShopCtrl>(state);
}
BENCHMARK(BM_OpenGunShop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_OpenWardrobe(benchmark::State& state) {
    OpenScreen<game::OutfitsCtrl>(state);
}
BENCHMARK(BM_OpenWardrobe)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// A start-screen frame (not drawn), without (0) and with (1) an outfit trial
// whose countdown writes the time left to the SQLite store every frame.
void BM_StartScreenFrameOutfitCountdown(benchmark::State& state) {
    GameScene scene;
    game::GameSave* save = game::GameSave::_instance.Get();
    game::GameController* gc = game::GameController::_instance.Get();
    if (!save || !gc) {
        state.SkipWithError("no game scene");
        return;
    }
    if (state.range(0) == 1) {
        save->SetExperienceOutfitsID(3);
        save->SetOutfitsGoodsAData(3, game::DataConfig::EXPERIENCE);
        // Long enough not to run out here, small enough that every frame changes it.
        save->SetExperienceOutfitsTime(1e5f);
        gc->ExperienceOutfitsTimer();
        scene.Frames(2);
    }
    for (auto _ : state) scene.engine.Frame(kFrame);
    state.counters["trialSecondsLeft"] = save->ExperienceOutfitsTime();
}
BENCHMARK(BM_StartScreenFrameOutfitCountdown)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
