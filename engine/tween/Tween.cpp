/*
 * Plays tweens and sequences by turning elapsed time into a position, the position into a loop and
 * a time within it, and that into an eased progress. Advance drives a top-level tween and goes
 * through SetPosition and RenderLoop, or the shorter PlayOnce. A sequence then calls SetPosition
 * on its parts, so nested tweens take their time from their parent and not from Advance. The
 * killed flag is the shared stop signal: callbacks may set it, and the loops here test it as they
 * go. The Tween methods below edit the shared core and do nothing on an empty handle.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenManager.h"

namespace engine {

bool TweenCore::TargetAlive() const {
    // A null target counts as alive, so a tween without one is not tied to any object's lifetime.
    return target.IsNull() || ObjectRegistry::Instance().Find(target) != nullptr;
}

void TweenCore::SetPosition(double position) {
    position = std::clamp(position, 0.0, TotalLength());
    if (duration <= 0) {
        // A tween without length has no time to divide by; RenderLoop gives it progress 1, so it
        // lands on its end at once.
        RenderLoop(0, 0);
        return;
    }
    // Most tweens play once: no boundary to cross and the clamped position is
    // the time within the only loop, the same sums as below without them.
    if (loops == 1 && (currentLoop == 0 || !positioned)) {
        positioned = true;
        currentLoop = 0;
        RenderLoop(0, position);
        return;
    }
    int loop = static_cast<int>(std::floor(position / duration));
    // The exact end belongs to the last loop. With duration 2 and 3 loops, position 5 is loop 2 at
    // time 1; position 6 would be loop 3, but is held at loop 2 with time 2, its full length.
    if (loops >= 0 && loop >= loops) loop = loops - 1;
    const double t = position - static_cast<double>(loop) * duration;
    if (!positioned) {
        positioned = true;
        currentLoop = 0;
    }
    // Finish every loop boundary crossed, so nothing is skipped by a long frame.
    while (currentLoop < loop && !killed) {
        RenderLoop(currentLoop, duration);
        if (onStepComplete) onStepComplete();
        ++currentLoop;
        // Restart jumps back to the beginning without firing a sequence's callbacks. Yoyo needs no
        // jump, because the next loop begins where this one ended.
        if (loopType == LoopType::Restart) RenderLoop(currentLoop, 0, true);
    }
    // Taken when an enclosing sequence plays backwards. Step callbacks are not run in this
    // direction.
    while (currentLoop > loop && !killed) {
        RenderLoop(currentLoop, 0);
        --currentLoop;
        if (loopType == LoopType::Restart) RenderLoop(currentLoop, duration, true);
    }
    RenderLoop(loop, t);
}

// SetPosition and RenderLoop for the tween most of them are, a tweener that
// plays once, moved on by Advance: the target was found alive just before and
// nothing has run since, the time is never negative and the only loop runs
// forwards. The same sums, without the calls and checks that cannot matter.
void TweenCore::PlayOnce(double position) {
    const double t = std::min(position, static_cast<double>(duration));
    positioned = true;
    currentLoop = 0;
    const float progress = EaseValue(ease, static_cast<float>(t / duration));
    if (!captured) {
        captured = true;
        if (capture) capture();
    }
    if (apply) apply(progress);
}

void TweenCore::RenderLoop(int loop, double t, bool rewinding) {
    // Odd loops of a Yoyo are mirrored in time before easing, so the way back retraces the same
    // curve: with duration 2, time 0.5 of loop 1 is rendered as time 1.5.
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    const double directed = backwards ? duration - t : t;
    const float progress = duration > 0 ? EaseValue(ease, static_cast<float>(directed / duration)) : 1.0f;
    if (kind == Kind::Tweener) {
        if (!TargetAlive()) return;
        if (!captured) {
            // The start value is read at the first render, which Advance reaches after the delay,
            // and then kept for later loops.
            captured = true;
            if (capture) capture();
        }
        if (apply) apply(progress);
        return;
    }
    // The ease of a sequence bends its time as a whole; the parts then apply their own ease to the
    // time they get.
    const double to = static_cast<double>(progress) * duration;
    RenderSequence(localTime, to, !rewinding);
    // After a rewind the next pass starts before the beginning, so that parts and
    // callbacks at time 0 play again.
    localTime = rewinding && to <= 0 ? -1 : to;
}

void TweenCore::RenderSequence(double from, double to, bool fireCallbacks) {
    if (to >= from) {
        for (std::size_t i = 0; i < parts.size() && !killed; ++i) {
            Part& part = parts[i];
            if (!part.tween) {
                // The range leaves out from and includes to, so a callback at 1.0 fires on the
                // step from 0.9 to 1.0 and not on the next one. The initial localTime of -1 lets
                // callbacks at 0 fire.
                if (fireCallbacks && part.start > from && part.start <= to && part.callback) part.callback();
                continue;
            }
            const double length = part.tween->TotalLength();
            if (part.start > to || part.start + length < from) continue;
            // A part that ended within this step is still put at its end. One that starts at 1
            // with length 1, on a step from 1.5 to 3, is clamped from 2 to 1.
            part.tween->SetPosition(std::clamp(to - part.start, 0.0, length));
        }
        return;
    }
    // Goes from last to first, so that when two parts move the same property the earlier one
    // writes last. Rewinding a move from 0 to 5 followed by one from 5 to 9 then leaves 0, not 5.
    for (std::size_t i = parts.size(); i-- > 0 && !killed;) {
        Part& part = parts[i];
        if (!part.tween) {
            if (fireCallbacks && part.start >= to && part.start < from && part.callback) part.callback();
            continue;
        }
        const double length = part.tween->TotalLength();
        if (part.start > from || part.start + length < to) continue;
        part.tween->SetPosition(std::clamp(to - part.start, 0.0, length));
    }
}

bool TweenCore::Advance(double dt) {
    if (killed) return true;
    if (paused) return false;
    if (!TargetAlive()) {
        killed = true;
        return true;
    }
    elapsed += dt;
    if (elapsed < delay) return false;
    // Time beyond the delay is carried over: with a delay of 0.5 and 0.6 elapsed, the tween starts
    // at 0.1.
    const double position = elapsed - delay;
    if (kind == Kind::Tweener && loops == 1 && duration > 0 && (currentLoop == 0 || !positioned)) {
        PlayOnce(position);
    } else {
        SetPosition(position);
    }
    if (killed) return true;
    if (onUpdate) onUpdate();
    if (loops >= 0 && position >= TotalLength()) {
        // Set before the callbacks, so that they see the tween as ended and a Complete called from
        // them returns at once. The step callback for the last loop comes from here, since
        // SetPosition reports only the boundaries between loops.
        killed = true;
        if (onStepComplete) onStepComplete();
        if (onComplete) onComplete();
        return true;
    }
    return false;
}

void TweenCore::Complete() {
    if (killed) return;
    if (loops < 0) {
        killed = true;
        return;
    }
    if (TargetAlive()) SetPosition(TotalLength());
    // Set after SetPosition, whose loops stop as soon as killed is true and would skip the
    // remaining ones.
    killed = true;
    if (onComplete) onComplete();
}

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    return includeLoops ? static_cast<float>(core_->TotalLength()) : core_->duration;
}

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // Zero becomes one, since no loops would give a total length of 0 and leave SetPosition
        // without a valid loop.
        core_->loops = loops == 0 ? 1 : loops;
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(ObjectId target) {
    if (core_) core_->target = target;
    return *this;
}

// There is one slot for each kind of callback, so setting it again replaces the earlier one.
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (core_) core_->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::AddPart(double at, Tween tween) {
    if (!core_ || core_->kind != TweenCore::Kind::Sequence || !tween.core_ || tween.core_ == core_) return *this;
    auto& child = tween.core_;
    child->nested = true;
    // A part's delay becomes its place in the sequence.
    at += child->delay;
    child->delay = 0;
    // The sequence takes the first target its parts offer, so it ends with that object.
    if (core_->target.IsNull()) core_->target = child->target;
    // upper_bound keeps parts sorted by start and puts a new one behind those with an equal start,
    // so they run in the order they were added.
    auto it = std::upper_bound(core_->parts.begin(), core_->parts.end(), at,
                               [](double value, const TweenCore::Part& part) { return value < part.start; });
    core_->parts.insert(it, TweenCore::Part{at, child, {}});
    core_->lastPartStart = at;
    // The child's length is read here once, so its loops have to be set before it is added.
    core_->duration = std::max(core_->duration, static_cast<float>(at + child->TotalLength()));
    return *this;
}

Tween& Tween::Append(Tween tween) {
    return AddPart(core_ ? core_->duration : 0, std::move(tween));
}

Tween& Tween::Join(Tween tween) {
    return AddPart(core_ ? core_->lastPartStart : 0, std::move(tween));
}

Tween& Tween::Insert(float at, Tween tween) {
    return AddPart(at, std::move(tween));
}

Tween& Tween::AppendInterval(float seconds) {
    if (core_ && core_->kind == TweenCore::Kind::Sequence) {
        // The interval counts as the last item for Join. After an interval of 1 on a sequence of
        // length 2, Join starts at 2 and Append at 3.
        core_->lastPartStart = core_->duration;
        core_->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Tween& Tween::PrependInterval(float seconds) {
    if (!core_ || core_->kind != TweenCore::Kind::Sequence || seconds <= 0) return *this;
    for (auto& part : core_->parts) part.start += seconds;
    core_->lastPartStart += seconds;
    core_->duration += seconds;
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> callback) {
    return InsertCallback(core_ ? core_->duration : 0, std::move(callback));
}

Tween& Tween::InsertCallback(float at, std::function<void()> callback) {
    if (!core_ || core_->kind != TweenCore::Kind::Sequence) return *this;
    auto it = std::upper_bound(core_->parts.begin(), core_->parts.end(), static_cast<double>(at),
                               [](double value, const TweenCore::Part& part) { return value < part.start; });
    core_->parts.insert(it, TweenCore::Part{at, nullptr, std::move(callback)});
    core_->lastPartStart = at;
    // Extends the sequence when the callback lies past its end, so that playback gets as far as
    // the callback.
    core_->duration = std::max(core_->duration, at);
    return *this;
}

void Tween::Pause() {
    if (core_) core_->paused = true;
}

void Tween::Play() {
    if (core_) core_->paused = false;
}

void Tween::Kill(bool complete) {
    if (!core_ || core_->killed) return;
    if (complete) {
        core_->Complete();
    } else {
        core_->Kill();
    }
}

}  // namespace engine
