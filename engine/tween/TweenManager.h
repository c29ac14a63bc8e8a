#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

// Runs every tween once per frame, on game time (or unscaled time for tweens
// that ask for it). A tween whose target is destroyed ends silently.
class TweenManager {
public:
    // A value tween through a getter and a setter; the start value is read when
    // the tween starts (after its delay). The target decides its lifetime.
    Tween To(ObjectId target, std::function<float()> get, std::function<void(float)> set, float end, float duration);
    Tween To(ObjectId target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    Tween To(ObjectId target, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    // From a fixed start value rather than the current one.
    Tween FromTo(ObjectId target, float from, float to, std::function<void(float)> set, float duration);
    // A tween from custom start-capture and progress functions.
    Tween Custom(ObjectId target, std::function<void()> capture, std::function<void(float)> apply, float duration);
    // An empty sequence, to fill with Append, Join, Insert and callbacks.
    Tween Sequence(ObjectId target = {});

    void Update(float deltaTime, float unscaledDeltaTime);
    // Ends the tweens of a target; returns how many.
    int KillTweensOf(ObjectId target, bool complete = false);
    int KillAll(bool complete = false);
    std::size_t ActiveCount() const;

private:
    Tween Add(std::shared_ptr<TweenCore> core);
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    int updating_ = 0;
};

}  // namespace engine
