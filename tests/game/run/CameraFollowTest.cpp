/*
 * Checks when the camera rig follows its target and where one step of Follow puts it. The
 * parameterised test places the target at a set distance from the highest point reached, yMax,
 * calls Follow once and compares the rig's height and yMax with the expected values. The last test
 * covers the states in which the rig has to stay still.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Math.h"
#include "game/run/GameController.h"
#include "game/run/MyFollowTarget.h"
#include "tests/game/PlayFixture.h"

namespace game::test {
namespace {

struct BandCase {
    float below;  // how far the target is under yMax (negative: above)
    bool follows;
};

// PlayTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CameraBands : public PlayTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(CameraBands, FollowOnlyNearTheHighestPoint) {
    const BandCase c = GetParam();
    MyFollowTarget& rig = *MyFollowTarget::_instance;
    // Follow does nothing before the run has started, so without this the cases that follow would
    // fail.
    Run().isStartGame = true;
    rig.yMax = 1000;
    rig.gameObject().SetLocalPosition({0, 1100, 0});
    const float y = 1000 - c.below;
    engine::Vec3 p = rig.target->LocalPosition();
    rig.target->SetLocalPosition({p.x, y, p.z});

    rig.Follow(0.02f);
    // A following rig moves from 1100 towards the target by 0.02 * speed of the distance and then
    // 10 up. For 200 below, the target is at 800 and the rig moves down towards it.
    const float expected = c.follows ? engine::Lerp(1100, y, 0.02f * rig.speed) + 10 : 1100;
    EXPECT_FLOAT_EQ(rig.gameObject().LocalPosition().y, expected) << "target " << c.below << " below";
    // Only a followed climb raises yMax: 300 above makes it 1300, while 700 above leaves it at
    // 1000.
    EXPECT_FLOAT_EQ(rig.yMax, c.below < 0 && c.follows ? y : 1000);
}

INSTANTIATE_TEST_SUITE_P(Bands, CameraBands,
                         ::testing::Values(BandCase{-300, true},   // climbing above the highest point
                                           BandCase{-700, false},  // beyond the upper band
                                           BandCase{0, false},     // at the highest point itself
                                           BandCase{100, false},   // just under it
                                           BandCase{200, true},    // inside the lower band
                                           BandCase{400, false},   // below it
                                           BandCase{800, false}),  // the knock-off fall
                         [](const ::testing::TestParamInfo<BandCase>& info) {
                             // gtest allows no minus sign in a test name, so the side goes into a
                             // word: -300 becomes Above300 and 200 becomes Below200.
                             const int below = static_cast<int>(info.param.below);
                             return below < 0 ? "Above" + std::to_string(-below) : "Below" + std::to_string(below);
                         });

TEST_F(PlayTest, TheCameraRestsUntilTheRunStartsAndWhileItIsOver) {
    MyFollowTarget& rig = *MyFollowTarget::_instance;
    const engine::Vec3 at = rig.gameObject().LocalPosition();
    rig.target->SetLocalPosition({0, 200, 0});
    rig.Follow(0.02f);
    EXPECT_EQ(rig.gameObject().LocalPosition(), at);
    // Now the run has started, so only isGameOver can keep the rig where it is.
    Run().isStartGame = true;
    Run().isGameOver = true;
    rig.Follow(0.02f);
    EXPECT_EQ(rig.gameObject().LocalPosition(), at);
}

}  // namespace
}  // namespace game::test
