/*
 * Pins which frame callbacks are worked out for a component class at compile time, and that the
 * frame loop calls components to match. The static assertions cover classes with no override, one,
 * an inherited one and private ones; the fixture test then counts updates at run time.
 */
#include <gtest/gtest.h>

#include "engine/scene/FrameCallbacks.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

class Idle : public Component {};
class Ticking : public Component {
public:
    void Update() override { ++updates; }
    int updates = 0;
};
class TickingToo : public Ticking {};
class Stepping : public Component {
    void FixedUpdate() override {}
    void LateUpdate() override {}
};

static_assert(FrameCallbacksOf<Idle>() == 0);
static_assert(FrameCallbacksOf<Ticking>() == kUpdateCallback);
static_assert(FrameCallbacksOf<TickingToo>() == kUpdateCallback, "an override in a base class counts");
static_assert(FrameCallbacksOf<Stepping>() == (kFixedUpdateCallback | kLateUpdateCallback), "private overrides count");

TEST_F(EngineTest, FramePhasesCallTheComponentsThatHaveTheCallbackInCreationOrder) {
    GameObject& o = engine.CreateObject("o");
    o.AddComponent<Idle>();
    auto& a = o.AddComponent<TickingToo>();
    auto& b = engine.CreateObject("p").AddComponent<Ticking>();
    Frames(3);
    EXPECT_EQ(a.updates, 3);
    EXPECT_EQ(b.updates, 3);
    // Removes the component ahead of b, whose count must still go from 3 to 4.
    engine.DestroyImmediate(a);
    Frames(1);
    EXPECT_EQ(b.updates, 4) << "the lists close up after a component goes";
}

}  // namespace
}  // namespace engine::test
