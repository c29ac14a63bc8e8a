/*
 * Times whole engine frames over a scene of solid steps, trigger boxes, tweened bullets and
 * bouncing grains. The scene is built once before the timed loop and nothing resets it, so each
 * frame goes on from where the last one left the bullets and grains. Contacts reach the bullets
 * through a trigger callback, so delivering them is part of the cost. The world's counts are read
 * after the loop and describe its final state.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tween/Shortcuts.h"

namespace {

// Counts contacts, as a bullet's handler would look at them.
class Hits : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D&) override { ++count; }
    int count = 0;
};

// A level in full swing, frames at 60 per second: 12 flights of 6 solid steps
// (one flight mirrored against the next), an enemy's head and body, the
// register area round the play field, 5 bullets flying to and fro at 2000
// units/s and 15 blood grains bouncing on the steps.
void BM_PhysicsFrameOfAFullLevel(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject& field = engine.CreateObject("playField");
    engine::GameObject& reg = engine.CreateObject("register", &field);
    auto& area = reg.AddComponent<engine::BoxCollider2D>();
    area.SetSize({1500, 4000, 0});
    // As a trigger the area reports overlaps but does not stop the grains inside it.
    area.SetIsTrigger(true);
    for (int f = 0; f < 12; ++f) {
        engine::GameObject& flight = engine.CreateObject("flight" + std::to_string(f), &field);
        flight.SetLocalPosition({0, 160.0f * f, 0});
        // The negative scale mirrors every other flight: its first step lies at x = -200 instead
        // of 200.
        if (f % 2 == 0) flight.SetLocalScale({-1, 1, 1});
        for (int s = 0; s < 6; ++s) {
            engine::GameObject& step = engine.CreateObject("step", &flight);
            step.SetTag("Steps");
            step.SetLocalPosition({200.0f - 40 * s, -40.0f * s, 0});
            // A riser 40 high and a tread 40 wide. Since each step lies 40 left of and 40 below
            // the one before, its tread ends at the foot of that step's riser and the flight has
            // no gaps.
            step.AddComponent<engine::EdgeCollider2D>().SetPoints({{-20, -40, 0}, {-20, 0, 0}, {20, 0, 0}});
        }
    }
    engine::GameObject& enemy = engine.CreateObject("enemy", &field);
    enemy.SetLocalPosition({200, 260, 0});
    for (const char* part : {"Head", "Body"}) {
        engine::GameObject& o = engine.CreateObject(part, &enemy);
        o.SetTag(part);
        auto& box = o.AddComponent<engine::BoxCollider2D>();
        box.SetSize({30, 40, 0});
        box.SetIsTrigger(true);
        // The head sits 50 above the body; both boxes are 40 high, which leaves 10 units between
        // them.
        o.SetLocalPosition({0, part[0] == 'H' ? 50.0f : 0.0f, 0});
    }
    for (int b = 0; b < 5; ++b) {
        engine::GameObject& bullet = engine.CreateObject("bullet", &field);
        bullet.SetTag("Bullet");
        bullet.SetLocalPosition({-300, 200.0f + 20 * b, 0});
        bullet.AddComponent<Hits>();
        auto& box = bullet.AddComponent<engine::BoxCollider2D>();
        box.SetSize({20, 6, 0});
        box.SetIsTrigger(true);
        // The bullet covers 1000 units in half a second, about 33 per frame. Its box and an enemy
        // box overlap along 50 units of that path, so a pass at the right height is not stepped
        // over. Endless yoyo loops keep the bullets moving however many iterations run.
        engine::DoMoveX(bullet, 700, 0.5f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (int g = 0; g < 15; ++g) {
        engine::GameObject& grain = engine.CreateObject("grain", &field);
        grain.SetTag("blood");
        grain.SetLocalPosition({-100.0f + 10 * g, 600, 0});
        grain.AddComponent<engine::CircleCollider2D>().SetRadius(4);
        // The sideways push grows from 0 to -280 across the grains, so they spread out instead of
        // moving as one row.
        grain.AddComponent<engine::Rigidbody2D>().AddForce({-20.0f * g, 400, 0}, engine::ForceMode2D::Impulse);
    }
    engine::PhysicsWorld2D& world = engine.Service<engine::PhysicsWorld2D>();
    for (auto _ : state) engine.Frame(1.0f / 60);
    state.counters["colliders"] = static_cast<double>(world.ColliderCount());
    state.counters["bodies"] = static_cast<double>(world.BodyCount());
    state.counters["touching"] = static_cast<double>(world.TouchingPairCount());
}
BENCHMARK(BM_PhysicsFrameOfAFullLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
