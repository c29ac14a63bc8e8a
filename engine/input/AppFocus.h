#pragma once

namespace engine {

class Engine;

// Turns a window's focus into the application pause notifications a phone
// sends: losing focus or being minimised pauses, getting both back resumes.
// Each change is delivered once.
class AppFocus {
public:
    void SetFocused(Engine& engine, bool focused);
    void SetMinimized(Engine& engine, bool minimized);
    bool Paused() const { return paused_; }

private:
    void Update(Engine& engine);
    bool focused_ = true;
    bool minimized_ = false;
    bool paused_ = false;
};

}  // namespace engine
