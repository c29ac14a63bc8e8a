#pragma once
#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/time/Routine.h"

namespace engine {
class AsyncSceneLoad;
}

namespace game {

// The first scene's loader: loads the game scene in the background while the
// hourglass spins, and lets it in once a smoothed progress has caught up.
// The smoothing speeds up with time, so even an instant load shows the
// loader for a few seconds rather than a flash. Those seconds ready what play
// would otherwise load at its first use (engine::Warmup); the scene comes in
// once that too is done.
class Loading : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "loading";
    static constexpr const char* NEXT_SCENE = "main";
    // The load reports 0.9 once all that is left is letting the scene in.
    static constexpr float LOADED = 0.9f;
    static constexpr float CAUGHT_UP = 0.99f;
    // How much faster the smoothing closes in per second the loader has run.
    static constexpr float CATCH_UP_PER_SECOND = 0.02f;
    static constexpr float TURN_SECONDS = 1;

    void Start() override;
    void Update() override;
    // What the loading screen shows, 0 to 1: the smoothed progress, held back
    // while the templates, sounds and pictures of play are still being readied.
    float ShownProgress() const;
    void VisitFields(engine::FieldVisitor& v) override {
        v("hourglass", hourglass);
        v("bar", bar);
        v("percentLabel", percentLabel);
        v("value", value);
        v("target", target);
        v("progress", progress);
        v("dtimer", dtimer);
    }

    engine::Handle<engine::GameObject> hourglass;
    // What the player sees of the smoothed progress: a bar and its percentage.
    engine::Handle<engine::GameObject> bar;
    engine::Handle<engine::GameObject> percentLabel;
    float value = 0;
    float target = 0;
    float progress = 0;
    std::shared_ptr<engine::AsyncSceneLoad> op;
    float dtimer = 0;

private:
    engine::Routine LoadScene();
    void ShowProgress();

    // The crypto library sets itself up at its first use: the start screen's
    // first signed request paid a millisecond for it.
    bool signingReady_ = false;
    // The frame the loader started in: the warm-up begins in the next one.
    std::int64_t startFrame_ = 0;
};

}  // namespace game
