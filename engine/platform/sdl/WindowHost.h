#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/automation/Script.h"
#include "engine/input/AppFocus.h"
#include "engine/platform/HostSession.h"
#include "engine/render/Affine2D.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;
class ScriptCommands;

// The desktop host: a resizable portrait window showing the design space
// letterboxed, driving engine.Frame with real time, one frame per display
// refresh (vsync, or a timed wait where vsync is not available).
//
// Keys: F11 toggles fullscreen; Space and Enter tap the play field; Escape
// goes to the back stack. Left clicks and touches are taps and drags. Losing
// focus or being minimised pauses the application; getting both back resumes.
class WindowHost {
public:
    // Opens the window and takes over the engine's drawing. Null, with the
    // reason in `error`, if no window can be opened (no display).
    static std::unique_ptr<WindowHost> Open(Engine& engine, std::string& error);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Plays `script` during the run; `commands` must outlive Run.
    void SetScript(Script script, const ScriptCommands& commands);
    // Runs until the window is closed, a limit is reached, a quit is
    // requested, or SIGINT or SIGTERM arrives; the exit code as the headless driver's.
    int Run(RunLimits limits);

    // For a host that drives the frames itself (the browser's animation frame):
    // handles the window's waiting events, as Run does before each frame.
    void PumpEvents();
    // The page being hidden (another tab) pauses as being minimised does.
    void SetHidden(bool hidden) { focus_.SetMinimized(engine_, hidden); }
    // The application is paused (focus lost, minimised, hidden, or a screen over the game's).
    bool ApplicationPaused() const;

private:
    WindowHost(Engine& engine, SDL_Window* window, bool vsync, int refreshRate);
    void HandleEvent(const SDL_Event& event);
    Vec2 WindowToDesign(float x, float y) const;
    void ToggleFullscreen();

    Engine& engine_;
    SDL_Window* window_;
    bool vsync_;
    int refreshRate_;
    AppFocus focus_;
    std::optional<Script> script_;
    const ScriptCommands* commands_ = nullptr;
    bool fingerDown_ = false;
    long long finger_ = 0;
};

}  // namespace engine
