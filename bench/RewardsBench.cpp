// Frame cost of the reward screens that keep moving: the treasure-box
// button's show-and-hide cycle with its endless icon animation during a run,
// and the prize wheel turning. Arg 0: logic only (as headless runs go); arg 1:
// every frame also drawn into an offscreen 720 x 1280 picture.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/OffscreenDrawing.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "game/GameModule.h"
#include "game/data/GameSave.h"
#include "game/meta/TreasureBoxCtrl.h"
#include "game/meta/TurntableCtrl.h"
#include "game/run/GameController.h"
#include "game/ui/TipBoxCtrl.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The game scene on an in-memory store; drawn each frame when asked.
struct Scene {
    explicit Scene(bool draw) : engine(Config()), draw(draw) {
        game::RegisterGame(engine);
        engine.Service<engine::AudioSystem>().UseDummyDriver();
        if (draw) engine::AttachOffscreenDrawing(engine);
        engine.Scenes().LoadSceneNow(game::GameController::SCENE_NAME);
        Frame();
    }
    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.assetsDir = TARNWICK_ASSETS_DIR;
        config.seed = 5;
        return config;
    }
    void Frame() {
        engine.Frame(kFrame);
        if (draw) engine.Service<engine::Renderer>().DrawNow(false);
    }
    void Click(const char* path) {
        engine.GetInput().QueueClick(path);
        Frame();
    }
    // Closes the coin pop-ups the wheel opens, as the player's OK would.
    void CloseTipBoxes() {
        engine::GameObject* root = game::GameController::_instance->UINode.Get();
        for (int i = 0; root && i < root->ChildCount(); ++i) {
            if (auto* box = root->Child(i)->GetComponent<game::TipBoxCtrl>()) box->CloseView();
        }
    }

    engine::ScopedLogSink quiet{[](engine::LogLevel, std::string_view) {}};
    engine::Engine engine;
    bool draw;
};

// A run in play with nobody tapping: the gunman aims, the treasure-box button
// comes and goes (7 s out of 57 s) and its icon pulses and rocks while shown.
void BM_FrameTreasureBoxCycling(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    scene.Click("UINode/StartView/BtnA/TapGameBtn");
    std::int64_t frames = 0;
    std::int64_t shown = 0;
    for (auto _ : state) {
        scene.Frame();
        ++frames;
        engine::GameObject* button = game::TreasureBoxCtrl::_instance->treasureBoxBtn.Get();
        shown += button && button->ActiveInHierarchy() ? 1 : 0;
    }
    state.counters["shown %"] = 100.0 * static_cast<double>(shown) / static_cast<double>(frames);
    state.counters["tweens"] = static_cast<double>(scene.engine.Tweens().ActiveCount());
}
BENCHMARK(BM_FrameTreasureBoxCycling)->Arg(0)->Arg(1)->Iterations(57 * 60 * 2)->Unit(benchmark::kMicrosecond);

// The wheel screen open and turning: a new spin as soon as the last one stops.
void BM_FrameWheelSpinning(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    scene.Click("UINode/StartView/BtnA/TurntableBtn");
    auto* wheel = scene.engine.FindObjectOfType<game::TurntableCtrl>();
    std::int64_t spins = 0;
    for (auto _ : state) {
        if (!wheel->IsTurntableRun()) {
            state.PauseTiming();
            scene.CloseTipBoxes();
            game::GameSave::_instance->SetTurntableFreeNum(3);
            wheel->SuccessFree();
            ++spins;
            state.ResumeTiming();
        }
        scene.Frame();
    }
    state.counters["spins"] = static_cast<double>(spins);
}
BENCHMARK(BM_FrameWheelSpinning)->Arg(0)->Arg(1)->Iterations(60 * 60)->Unit(benchmark::kMicrosecond);

// For comparison: the start screen with nothing moving but its own breathing.
void BM_FrameStartScreen(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_FrameStartScreen)->Arg(0)->Arg(1)->Iterations(60 * 60)->Unit(benchmark::kMicrosecond);

}  // namespace
