#pragma once
#include "engine/input/PauseHold.h"

namespace engine {

class Engine;

// Turns a window's focus into the application pause notifications a phone
// sends: losing focus or being minimised pauses, getting both back resumes.
// Each change is delivered once; another cause (an ad over the game) may keep
// the application paused after the window is back.
class AppFocus {
public:
    void SetFocused(Engine& engine, bool focused);
    void SetMinimized(Engine& engine, bool minimized);
    bool Paused() const { return hold_.Held(); }

private:
    void Update(Engine& engine);
    bool focused_ = true;
    bool minimized_ = false;
    PauseHold hold_;
};

}  // namespace engine
