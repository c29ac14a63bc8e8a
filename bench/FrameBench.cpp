#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"

namespace {

// A component with a per-frame update, as most game objects have.
class Bobber : public engine::Component {
public:
    void Update() override { phase += engine().Time().DeltaTime(); }
    float phase = 0;
};

// One engine frame with 500 active objects, each with an update and a looping
// tween, half of them also in a yoyo sequence.
void BM_EngineFrame500TweenedObjects(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject& field = engine.CreateObject("playField");
    for (int i = 0; i < 500; ++i) {
        engine::GameObject& o = engine.CreateObject("o" + std::to_string(i), &field);
        o.AddComponent<Bobber>();
        engine::DoLocalMoveX(o, 100.0f + i, 1.0f + (i % 7) * 0.1f).SetLoops(-1, engine::LoopType::Yoyo);
        if (i % 2 == 0) {
            engine::Tween swing = engine.Tweens().Sequence();
            swing.Append(engine::DoLocalRotate(o, 45, 0.5f, engine::RotateMode::Add));
            swing.Append(engine::DoLocalRotate(o, -45, 0.25f, engine::RotateMode::Add));
            swing.SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
    for (auto _ : state) engine.Frame(1.0f / 60);
    state.counters["objects"] = 500;
    state.counters["tweens"] = static_cast<double>(engine.Tweens().ActiveCount());
}
BENCHMARK(BM_EngineFrame500TweenedObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
