/*
 * Extrapolates the aim error one frame ahead and accepts the frame whose prediction falls nearest
 * zero.
 */
#include "game/autoplay/AimTimer.h"

#include <cmath>

namespace game {

bool AimTimer::ShouldTap(float errorDegrees) {
    const std::optional<float> previous = previous_;
    previous_ = errorDegrees;
    if (!previous) return false;
    const float step = errorDegrees - *previous;
    if (std::fabs(step) < kStillDegrees) return false;
    const float whenStopped = errorDegrees + step;
    // Errors of 5 then 2 predict -1, within half the step of 3, so it taps.
    return std::fabs(whenStopped) <= std::fabs(step) * 0.5f + kStillDegrees;
}

}  // namespace game
