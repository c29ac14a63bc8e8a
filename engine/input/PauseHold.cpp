/*
 * Moves and releases a hold on the application pause, so that a pause passes between holds without
 * being released twice.
 */
#include "engine/input/PauseHold.h"

#include "engine/Engine.h"

namespace engine {

PauseHold& PauseHold::operator=(PauseHold&& other) noexcept {
    if (this != &other) {
        Release();
        engine_ = other.engine_;
        other.engine_ = nullptr;
    }
    return *this;
}

void PauseHold::Release() {
    if (Engine* engine = engine_) {
        // Cleared first, so a repeated Release does nothing.
        engine_ = nullptr;
        engine->ReleaseApplicationPause();
    }
}

}  // namespace engine
