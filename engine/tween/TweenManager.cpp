/*
 * Creates tweens as shared TweenCore objects, each driven by a capture and an apply function, and
 * advances them on every Update. The factories all register through Add, which returns a handle
 * sharing the same core. Cores flagged killed or nested stay in the list until the outermost
 * Update erases them, so the loops and the count skip flagged entries.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {

Tween TweenManager::Add(std::shared_ptr<TweenCore> core) {
    tweens_.push_back(core);
    return Tween(std::move(core), this);
}

template <class T>
static std::shared_ptr<TweenCore> MakeValueTween(ObjectId target, std::function<T()> get, std::function<void(T)> set,
                                                 T end, float duration) {
    auto core = std::make_shared<TweenCore>();
    core->target = target;
    // A negative duration is clamped: -0.5 becomes 0.
    core->duration = std::max(0.0f, duration);
    // The start value sits in a shared slot because capture writes it and apply reads it; captured
    // by value, each lambda would hold its own copy.
    auto start = std::make_shared<T>();
    core->capture = [start, get] { *start = get(); };
    // Needs capture to have run first, since *start is only filled there. With start 2, end 10 and
    // p 0.25 the setter receives 4.
    core->apply = [start, end, set](float p) {
        // Must be decided at compile time: float has no static Lerp member, so the other branch
        // would not compile for it.
        if constexpr (std::is_same_v<T, float>) {
            set(Lerp(*start, end, p));
        } else {
            set(T::Lerp(*start, end, p));
        }
    };
    return core;
}

Tween TweenManager::To(ObjectId target, std::function<float()> get, std::function<void(float)> set, float end,
                       float duration) {
    return Add(MakeValueTween<float>(target, std::move(get), std::move(set), end, duration));
}

Tween TweenManager::To(ObjectId target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                       float duration) {
    return Add(MakeValueTween<Vec3>(target, std::move(get), std::move(set), end, duration));
}

Tween TweenManager::To(ObjectId target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                       float duration) {
    return Add(MakeValueTween<Color>(target, std::move(get), std::move(set), end, duration));
}

Tween TweenManager::FromTo(ObjectId target, float from, float to, std::function<void(float)> set, float duration) {
    // The getter ignores the target's current value, so capture always stores `from`.
    return Add(MakeValueTween<float>(
        target, [from] { return from; }, std::move(set), to, duration));
}

Tween TweenManager::Custom(ObjectId target, std::function<void()> capture, std::function<void(float)> apply,
                           float duration) {
    auto core = std::make_shared<TweenCore>();
    core->target = target;
    core->duration = std::max(0.0f, duration);
    core->capture = std::move(capture);
    core->apply = std::move(apply);
    return Add(std::move(core));
}

Tween TweenManager::Sequence(ObjectId target) {
    auto core = std::make_shared<TweenCore>();
    core->kind = TweenCore::Kind::Sequence;
    core->target = target;
    core->ease = Ease::Linear;
    return Add(std::move(core));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // A counter rather than a flag: if a callback calls Update again, it goes 1, 2, 1, and only
    // the outer pass, reaching 0, may erase.
    ++updating_;
    // Tweens made by callbacks during this pass start next frame.
    const std::size_t count = tweens_.size();
    // The list keeps every core alive until the pass is over (nothing is
    // erased while updating_ is set), so a plain pointer is enough even if a
    // callback adds tweens and the list moves.
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* core = tweens_[i].get();
        // Checked on each visit, so a tween killed by an earlier callback in this pass is not
        // advanced.
        if (core->nested || core->killed) continue;
        core->Advance(core->unscaled ? unscaledDeltaTime : deltaTime);
    }
    --updating_;
    // Erasing drops just this list's reference; a handle can still hold the core.
    if (updating_ == 0) std::erase_if(tweens_, [](const auto& c) { return c->killed || c->nested; });
}

int TweenManager::KillTweensOf(ObjectId target, bool complete) {
    int killed = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copies the pointer, because a callback that adds a tween can reallocate the list and
        // leave a reference dangling.
        auto core = tweens_[i];
        if (core->nested || core->killed || !(core->target == target)) continue;
        if (complete) {
            core->Complete();
        } else {
            core->Kill();
        }
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    // Iterates over a snapshot, so tweens added while others complete neither disturb the loop nor
    // get killed.
    auto all = tweens_;
    for (auto& core : all) {
        if (core->nested || core->killed) continue;
        complete ? core->Complete() : core->Kill();
        ++killed;
    }
    return killed;
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& c) { return !c->nested && !c->killed; }));
}

}  // namespace engine
