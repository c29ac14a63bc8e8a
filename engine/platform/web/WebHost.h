#pragma once
#include <string>

#include "engine/platform/HostSession.h"
#include "engine/platform/web/FrameTimes.h"

namespace engine {

class Engine;
class WindowHost;

// The browser host: the window host's canvas, input and pause, with one engine
// frame per animation frame of the page. After every frame the saved files are
// flushed to the browser's storage if the frame wrote any, and once more when
// the page is hidden, so a closed tab loses nothing written before it.
//
// The page can read the game through `Module.tarnwick`: `dump()` gives the
// state as a script's `dump` line does, `frameTimes()` the time the engine's
// frames took, `paused()` whether the application is paused (a hidden page),
// `firstFrameAt` when the first frame was drawn.
class WebHost {
public:
    WebHost(Engine& engine, WindowHost& window);
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Hands the frames to the browser and never returns to the caller: its
    // stack, and what lives on it, stays as it is while the page runs.
    [[noreturn]] void Run();

private:
    static void OnAnimationFrame(void* host);
    static const char* DumpText(void* host);
    static const char* FrameTimesText(void* host, int reset);
    void Frame();

    Engine& engine_;
    WindowHost& window_;
    HostSession session_;
    FrameTimes frameTimes_;
    double lastFrameMs_ = 0;
    bool stopped_ = false;
    bool firstFrameNoted_ = false;
    std::string text_;  // what the last hook call handed to the page
};

}  // namespace engine
