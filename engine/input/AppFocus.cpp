#include "engine/input/AppFocus.h"

#include "engine/Engine.h"
#include "engine/automation/RunRecorder.h"

namespace engine {

void AppFocus::SetFocused(Engine& engine, bool focused) {
    focused_ = focused;
    Update(engine);
}

void AppFocus::SetMinimized(Engine& engine, bool minimized) {
    minimized_ = minimized;
    Update(engine);
}

void AppFocus::Update(Engine& engine) {
    const bool paused = !focused_ || minimized_;
    if (paused == hold_.Held()) return;
    // Outside the game, like an ad played to its end: a run's record keeps it.
    RunRecorder::NoteCommand(engine, paused ? "focus lost" : "focus back");
    if (paused) {
        hold_ = engine.HoldApplicationPause();
    } else {
        hold_.Release();
    }
}

}  // namespace engine
