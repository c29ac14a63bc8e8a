#include "engine/platform/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/platform/sdl/WindowHost.h"

namespace engine {
namespace {

// A frame after a long wait (a background tab, a breakpoint) counts as this long.
constexpr double kMaxFrameDeltaMs = 100;

// The page's hooks call back into the host through these function pointers
// (named types: the macro takes each parameter's last word as its JS name).
using DumpHook = const char* (*)(void*);
using FrameTimesHook = const char* (*)(void*, int);
using PausedHook = int (*)(void*);
EM_JS(void, InstallPageHooks, (void* host, DumpHook dump, FrameTimesHook frameTimes, PausedHook paused), {
    Module.tarnwick = Module.tarnwick || {};
    Module.tarnwick.dump = function() {
        return JSON.parse(UTF8ToString(dynCall('ii', dump, [host])));
    };
    Module.tarnwick.frameTimes = function(reset) {
        return JSON.parse(UTF8ToString(dynCall('iii', frameTimes, [ host, reset ? 1 : 0 ])));
    };
    Module.tarnwick.paused = function() {
        return dynCall('ii', paused, [host]) != 0;
    };
});

EM_JS(void, NoteFirstFrame, (), {
    Module.tarnwick = Module.tarnwick || {};
    Module.tarnwick.firstFrameAt = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame();
});

// The saved files live on the browser's storage through the page's storage
// helper, which writes back only what changed.
EM_JS(void, FlushSavedFiles, (), {
    if (Module.tarnwickStorage) Module.tarnwickStorage.flushIfChanged();
});

}  // namespace

WebHost::WebHost(Engine& engine, WindowHost& window) : engine_(engine), window_(window), session_(engine, {}) {}

void WebHost::Run() {
    InstallPageHooks(this, &WebHost::DumpText, &WebHost::FrameTimesText, [](void* host) -> int {
        return static_cast<WebHost*>(host)->window_.ApplicationPaused() ? 1 : 0;
    });
    // The animation frame stops in a hidden tab, so the pause cannot wait for the next frame.
    emscripten_set_visibilitychange_callback(
        this, false, [](int, const EmscriptenVisibilityChangeEvent* event, void* host) -> EM_BOOL {
            auto& self = *static_cast<WebHost*>(host);
            self.window_.SetHidden(event->hidden != 0);
            FlushSavedFiles();
            return false;
        });
    lastFrameMs_ = emscripten_get_now();
    // 0 frames a second: the browser's animation frame paces the loop.
    emscripten_set_main_loop_arg(&WebHost::OnAnimationFrame, this, 0, true);
    // Not reached: the call above leaves for the browser's event loop.
    __builtin_unreachable();
}

void WebHost::OnAnimationFrame(void* host) {
    static_cast<WebHost*>(host)->Frame();
}

void WebHost::Frame() {
    if (stopped_) return;
    const double started = emscripten_get_now();
    const double delta = std::clamp(started - lastFrameMs_, 0.0, kMaxFrameDeltaMs);
    lastFrameMs_ = started;

    window_.PumpEvents();
    bool go = session_.BeforeFrame();
    if (go) {
        engine_.Frame(static_cast<float>(delta / 1000.0));
        go = session_.AfterFrame();
    }
    FlushSavedFiles();
    if (!go) {
        // A quit in the browser: the page stays, the frames end.
        stopped_ = true;
        emscripten_cancel_main_loop();
        session_.Finish();
        FlushSavedFiles();
        return;
    }
    frameTimes_.Add(emscripten_get_now() - started);
    if (!firstFrameNoted_) {
        firstFrameNoted_ = true;
        NoteFirstFrame();
    }
}

const char* WebHost::DumpText(void* host) {
    auto& self = *static_cast<WebHost*>(host);
    self.text_ = self.engine_.DumpState(false).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return self.text_.c_str();
}

const char* WebHost::FrameTimesText(void* host, int reset) {
    auto& self = *static_cast<WebHost*>(host);
    const FrameTimes& times = self.frameTimes_;
    self.text_ =
        nlohmann::json{{"frames", times.Count()}, {"meanMs", times.MeanMs()}, {"longestMs", times.LongestMs()}}.dump();
    if (reset) self.frameTimes_.Reset();
    return self.text_.c_str();
}

}  // namespace engine
