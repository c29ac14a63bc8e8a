#pragma once
#include <optional>

namespace game {

// Picks the frame in which to tap so that the swinging gun stops in line with
// a target. A tap queued during a frame's update reaches the game at the start
// of the next frame, before that frame's tweens, so the gun stops where this
// frame's tweens leave it: one swing step further than the bot sees it. The
// swing is linear, so that step is the one seen between the last two frames.
class AimTimer {
public:
    // `errorDegrees`: the signed angle from the barrel's line to the target,
    // as the gun stands this frame. True when a tap now stops the gun within
    // half a swing step of the target.
    bool ShouldTap(float errorDegrees);
    // Forgets the swing (a new aim, another target).
    void Reset() { previous_.reset(); }

    // Below this change per frame the gun is taken to be at rest.
    static constexpr float kStillDegrees = 1e-4f;

private:
    std::optional<float> previous_;
};

}  // namespace game
