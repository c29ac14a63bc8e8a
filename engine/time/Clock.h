#pragma once
#include <cstdint>

namespace engine {

// Game time as the frame loop advances it. Game time is unscaled time times the
// time scale; a scale of 0 freezes everything that runs on game time. While the
// application is paused game time stands still whatever the scale, and unscaled
// time goes on: the game's own rules keep their scale for the resume.
class Clock {
public:
    static constexpr float kFixedStep = 0.02f;
    // Most fixed steps one frame may take (about a third of a second of game
    // time). A huge time scale or a long stall would otherwise make a frame run
    // steps without end; the game time beyond this is dropped for the fixed
    // steps, as physics engines do, and the frame goes on.
    static constexpr int kMaxFixedStepsPerFrame = 16;
    static constexpr float kMaxTimeScale = 100;

    // Frame time in game seconds; inside a fixed step it is the fixed step.
    float DeltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    float TimeScale() const { return timeScale_; }
    // Negative and NaN scales freeze time; scales above kMaxTimeScale are held there.
    void SetTimeScale(float scale) { timeScale_ = scale > 0 ? (scale < kMaxTimeScale ? scale : kMaxTimeScale) : 0; }
    bool ApplicationPaused() const { return applicationPaused_; }
    // Set by the engine as the application pauses and resumes.
    void SetApplicationPaused(bool paused) { applicationPaused_ = paused; }
    std::int64_t FrameCount() const { return frameCount_; }
    bool InFixedStep() const { return inFixedStep_; }

    // Called by the engine at the start of a frame.
    void BeginFrame(float unscaledDelta) {
        unscaledDeltaTime_ = unscaledDelta;
        deltaTime_ = applicationPaused_ ? 0 : unscaledDelta * timeScale_;
        unscaledTime_ += unscaledDelta;
        time_ += deltaTime_;
        ++frameCount_;
        fixedAccumulator_ += deltaTime_;
        fixedStepsThisFrame_ = 0;
    }
    // Takes one fixed step out of the accumulated game time, if one is due.
    bool TakeFixedStep() {
        // A small tolerance so that 0.02 s frames always give one step.
        if (fixedAccumulator_ + 1e-9 < kFixedStep) return false;
        if (fixedStepsThisFrame_ == kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0;
            return false;
        }
        ++fixedStepsThisFrame_;
        fixedAccumulator_ -= kFixedStep;
        return true;
    }
    void SetInFixedStep(bool inside) { inFixedStep_ = inside; }

private:
    double time_ = 0;
    double unscaledTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    std::int64_t frameCount_ = 0;
    double fixedAccumulator_ = 0;
    int fixedStepsThisFrame_ = 0;
    bool inFixedStep_ = false;
    bool applicationPaused_ = false;
};

}  // namespace engine
