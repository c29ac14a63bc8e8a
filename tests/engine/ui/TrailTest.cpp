#include <gtest/gtest.h>

#include "engine/ui/Trail.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

class TrailTest : public EngineTest {};

TEST_F(TrailTest, KeepsOnlyThePlacesOfItsLastSecondsOfGameTime) {
    GameObject& mover = engine.CreateObject("mover");
    auto& trail = mover.AddComponent<Trail>();
    trail.time = 0.1f;
    for (int i = 0; i < 60; ++i) {
        mover.SetLocalPosition({10.0f * static_cast<float>(i), 0, 0});
        engine.Frame(1.0f / 60);
    }
    // 0.1 s at 60 frames a second: the place of this frame and of the six before it.
    EXPECT_GE(trail.PointCount(), 6);
    EXPECT_LE(trail.PointCount(), 7);
    engine.Time().SetTimeScale(0);
    Frames(30);
    EXPECT_LE(trail.PointCount(), 7) << "a paused game keeps its streak as it is";
    engine.Time().SetTimeScale(1);
    Frames(10);
    EXPECT_EQ(trail.PointCount(), 1) << "standing still, only its own place is left";
}

}  // namespace
}  // namespace engine::test
