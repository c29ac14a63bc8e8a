#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/autoplay/AimTimer.h"

namespace game {
namespace {

// A linear swing seen frame by frame, as the bot sees the gun: the value of
// frame n is where the tweens of frame n - 1 left it. Returns the error the
// gun stops at when the tap queued in the chosen frame lands.
std::optional<float> StopError(float start, float step, float target, int frames) {
    AimTimer timer;
    for (int n = 0; n < frames; ++n) {
        const float seen = start + step * n;
        if (timer.ShouldTap(target - seen)) return target - (seen + step);
    }
    return std::nullopt;
}

TEST(AimTimer, StopsTheGunWithinHalfAStepOfTheTarget) {
    for (float step : {1.0f, -1.0f, 0.7f, 1.3f, -0.45f}) {
        for (float offset = 0; offset < 1; offset += 0.05f) {
            const float target = 20 + offset * step;
            auto error = StopError(0, step, step > 0 ? target : -target, 200);
            ASSERT_TRUE(error) << "step " << step << " offset " << offset;
            EXPECT_LE(std::fabs(*error), std::fabs(step) * 0.5f + 1e-3f) << "step " << step << " offset " << offset;
        }
    }
}

TEST(AimTimer, NeverTapsOnTheFirstLookOrAGunAtRest) {
    AimTimer timer;
    EXPECT_FALSE(timer.ShouldTap(0));
    EXPECT_FALSE(timer.ShouldTap(0));
    EXPECT_FALSE(timer.ShouldTap(0));
}

TEST(AimTimer, DoesNotTapWhileTheGunSwingsAway) {
    AimTimer timer;
    for (int n = 0; n < 50; ++n) EXPECT_FALSE(timer.ShouldTap(2.0f + n)) << n;
}

TEST(AimTimer, ResetForgetsTheLastFrame) {
    AimTimer timer;
    EXPECT_FALSE(timer.ShouldTap(1.5f));
    timer.Reset();
    EXPECT_FALSE(timer.ShouldTap(0.5f)) << "a single look after a reset gives no speed";
    EXPECT_TRUE(timer.ShouldTap(0.25f)) << "0.5 then 0.25: the gun stops on the target";
}

}  // namespace
}  // namespace game
