#include "engine/input/AppFocus.h"

#include "engine/Engine.h"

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
    if (paused) {
        hold_ = engine.HoldApplicationPause();
    } else {
        hold_.Release();
    }
}

}  // namespace engine
