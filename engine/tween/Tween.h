#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,  // each loop starts again from the beginning
    Yoyo,     // every second loop plays backwards
};

class TweenManager;

// The shared state of one tween or sequence; game code holds it through Tween.
class TweenCore {
public:
    enum class Kind { Tweener, Sequence };

    struct Part {
        double start = 0;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
    };

    Kind kind = Kind::Tweener;
    ObjectId target;
    float duration = 0;  // one loop
    float delay = 0;
    int loops = 1;  // -1 loops forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;  // runs on unscaled time (pause screens)
    std::function<void()> onComplete;
    std::function<void()> onStepComplete;
    std::function<void()> onUpdate;

    // Tweener: capture the start value, then apply an eased progress 0..1.
    std::function<void()> capture;
    std::function<void(float)> apply;
    // Sequence.
    std::vector<Part> parts;
    double lastPartStart = 0;

    // Playback state.
    double elapsed = 0;
    bool captured = false;
    bool killed = false;
    bool paused = false;
    bool nested = false;  // driven by the sequence it belongs to
    int currentLoop = 0;
    bool positioned = false;
    double localTime = -1;  // a sequence's last rendered time within its loop

    bool TargetAlive() const;
    double LoopLength() const { return duration; }
    double TotalLength() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * loops;
    }
    // Puts the tween at a position along all its loops (delay excluded).
    void SetPosition(double position);
    // Moves a top-level tween on by dt; returns true when it has finished.
    bool Advance(double dt);
    void Complete();
    void Kill() { killed = true; }

private:
    void PlayOnce(double position);
    void RenderLoop(int loop, double t, bool rewinding = false);
    void RenderSequence(double from, double to, bool fireCallbacks);
};

// A handle to a running tween or sequence, cheap to copy. Every call on a
// tween that has ended or been killed does nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core, TweenManager* manager = nullptr)
        : core_(std::move(core)), manager_(manager) {}

    bool IsActive() const { return core_ && !core_->killed; }
    bool IsPlaying() const { return IsActive() && !core_->paused; }
    float Duration(bool includeLoops = true) const;
    double Elapsed() const { return core_ ? core_->elapsed : 0; }
    int CompletedLoops() const { return core_ ? core_->currentLoop : 0; }

    Tween& SetEase(Ease ease);
    // loops: how many times it plays; -1 forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetTarget(ObjectId target);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);

    // Sequences: Append puts a tween after everything so far, Join runs it with
    // the last tween, interval or callback added, Insert at a time from the
    // sequence's start.
    Tween& Append(Tween tween);
    Tween& Join(Tween tween);
    Tween& Insert(float at, Tween tween);
    Tween& AppendInterval(float seconds);
    Tween& PrependInterval(float seconds);
    Tween& AppendCallback(std::function<void()> callback);
    Tween& InsertCallback(float at, std::function<void()> callback);

    void Pause();
    void Play();
    // Ends the tween; with complete, first puts it at its end and runs its
    // completion callback (tweens that loop forever are only killed).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    const std::shared_ptr<TweenCore>& Core() const { return core_; }

private:
    Tween& AddPart(double at, Tween tween);
    std::shared_ptr<TweenCore> core_;
    TweenManager* manager_ = nullptr;
};

}  // namespace engine
