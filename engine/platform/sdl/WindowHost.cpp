/*
 * Puts the engine in a desktop or browser window and drives it in real time. Opening sets SDL's
 * hints, starts video, makes a window and a renderer, and hands the renderer to the engine's
 * Renderer service; closing takes it back before the window is destroyed. While running, each pass
 * of the loop turns waiting SDL events into queued input and focus changes, draws one frame and
 * paces itself by vsync or a timed wait. Mouse and touch positions share one conversion into
 * design space, so the engine sees a single pointer.
 */
#include "engine/platform/sdl/WindowHost.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/DisplayChoice.h"
#include "engine/platform/sdl/FrameTimeLog.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr int kDefaultRefresh = 60;
// A frame that took longer (a breakpoint, a dragged window) counts as this long.
constexpr double kMaxFrameDelta = 0.1;

// The largest 9:16 window up to 405 x 720 that fits the screen's usable area.
void InitialSize(int& width, int& height) {
    height = 720;
    SDL_Rect usable;
    // If the bounds cannot be read, `usable` stays unset and is not looked at; the window is then
    // 405 x 720.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        // A tenth of the usable height is left free. With 1366 x 728 usable, 728 * 9 / 10 gives
        // 655, the width would allow 2428, and the window becomes 368 x 655.
        height = std::min(height, usable.h * 9 / 10);
        height = std::min(height, usable.w * 16 / 9);
    }
    // The floor comes last and wins over the screen limits, so the window is never smaller than 90
    // x 160.
    height = std::max(height, 160);
    width = height * 9 / 16;
}

}  // namespace

// Each failing step fills `error`, undoes what the earlier steps acquired and returns null,
// leaving the engine's backend untouched.
std::unique_ptr<WindowHost> WindowHost::Open(Engine& engine, std::string& error) {
    // SIGINT and SIGTERM stay with the host session, as in headless runs.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint("SDL_SHUTDOWN_DBUS_ON_QUIT", "1");
#ifndef __EMSCRIPTEN__
    const std::string drivers = VideoDriversToTry(DisplayEnvironment::FromProcess());
    if (drivers.empty()) {
        error = "no display: none of DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER is set";
        return nullptr;
    }
    // SDL reads this hint when the video subsystem starts, so it has to be set before
    // SDL_InitSubSystem.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display SDL can use: ") + SDL_GetError();
        return nullptr;
    }
    // A window nobody sees is no window: the caller runs headless instead.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && ShowsNothing(driver)) {
        error = std::string("no display: SDL's video driver '") + driver + "' shows nothing";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    int width = 0, height = 0;
    InitialSize(width, height);
    SDL_Window* window = SDL_CreateWindow("Tarnwick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        // The message is copied before the clean-up, whose own SDL calls may replace it.
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Selects linear filtering. SDL reads the hint as each texture is created, so it is set before
    // the backend exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // The flags asked for are not always those granted, and the software fallback asks for no
    // vsync, so the renderer itself is queried. Run relies on this answer to decide whether it
    // must wait on its own.
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_DisplayMode mode{};
    int refresh = kDefaultRefresh;
    // SDL reports a rate of 0 when it does not know it; the default then stands.
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) refresh = mode.refresh_rate;
    Log::Info(std::string("window ") + std::to_string(width) + "x" + std::to_string(height) + ", renderer " +
              info.name + (vsync ? ", vsync" : ", frames timed at " + std::to_string(refresh) + " Hz"));

    // From here the backend owns the renderer, while the window passes to the WindowHost, whose
    // destructor needs the engine to be still alive.
    engine.Service<Renderer>().SetBackend(std::make_unique<SdlRenderBackend>(renderer), DrawPolicy::EveryFrame);
    return std::unique_ptr<WindowHost>(new WindowHost(engine, window, vsync, refresh));
}

WindowHost::WindowHost(Engine& engine, SDL_Window* window, bool vsync, int refreshRate)
    : engine_(engine), window_(window), vsync_(vsync), refreshRate_(refreshRate) {}

WindowHost::~WindowHost() {
    // The renderer goes before its window.
    engine_.Service<Renderer>().SetBackend(nullptr, DrawPolicy::OnDemand);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last one out also frees what SDL keeps for the whole process (its D-Bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool WindowHost::ApplicationPaused() const {
    return engine_.ApplicationPaused();
}

// The script is held only until Run moves it into its session.
void WindowHost::SetScript(Script script, const ScriptCommands& commands) {
    script_ = std::move(script);
    commands_ = &commands;
}

Vec2 WindowHost::WindowToDesign(float x, float y) const {
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    const Viewport viewport = engine_.Service<Renderer>().CurrentViewport();
    // Events come in window units, but the viewport works in target pixels, and the two differ on
    // high-DPI displays. For a 405-wide window with an 810-wide target, sx is 2 and x = 100
    // becomes pixel 200. The lower bound of 1 avoids dividing by zero.
    const float sx = static_cast<float>(viewport.targetWidth) / static_cast<float>(std::max(windowW, 1));
    const float sy = static_cast<float>(viewport.targetHeight) / static_cast<float>(std::max(windowH, 1));
    return viewport.PixelToDesign({x * sx, y * sy});
}

void WindowHost::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowHost::HandleEvent(const SDL_Event& event) {
    Input& input = engine_.GetInput();
    auto point = [](Vec2 p) { return Vec3{p.x, p.y, 0}; };
    switch (event.type) {
        case SDL_QUIT:
            engine_.RequestQuit(0);
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so a held key is queued once and F11 does not flicker
            // between modes.
            if (event.key.repeat) break;
            switch (event.key.keysym.sym) {
                case SDLK_F11:
                    ToggleFullscreen();
                    break;
                case SDLK_SPACE:
                    input.QueueKey(Key::Space);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    input.QueueKey(Key::Enter);
                    break;
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    input.QueueKey(Key::Escape);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event with this id. Touches are handled by
            // the finger cases below, so without the test one tap could be queued twice.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                input.QueuePointerDown(
                    point(WindowToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held, so hovering queues nothing.
            if ((event.motion.state & SDL_BUTTON_LMASK) && event.motion.which != SDL_TOUCH_MOUSEID) {
                input.QueuePointerMove(
                    point(WindowToDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                input.QueuePointerUp(
                    point(WindowToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int windowW = 1, windowH = 1;
            SDL_GetWindowSize(window_, &windowW, &windowH);
            // Finger positions are fractions of the window, so 0.5 across a 405-wide window is
            // 202.5 before conversion.
            const Vec3 p = point(WindowToDesign(event.tfinger.x * static_cast<float>(windowW),
                                                event.tfinger.y * static_cast<float>(windowH)));
            // One finger at a time acts as the pointer. Others are ignored until it lifts, even if
            // they move or lift first.
            if (event.type == SDL_FINGERDOWN && !fingerDown_) {
                fingerDown_ = true;
                finger_ = event.tfinger.fingerId;
                input.QueuePointerDown(p);
            } else if (fingerDown_ && event.tfinger.fingerId == finger_) {
                if (event.type == SDL_FINGERMOTION) input.QueuePointerMove(p);
                if (event.type == SDL_FINGERUP) {
                    fingerDown_ = false;
                    input.QueuePointerUp(p);
                }
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focus_.SetFocused(engine_, false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focus_.SetFocused(engine_, true);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    focus_.SetMinimized(engine_, true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                // A minimised window may come back maximised, so both events clear the minimised
                // state.
                case SDL_WINDOWEVENT_MAXIMIZED:
                    focus_.SetMinimized(engine_, false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void WindowHost::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

int WindowHost::Run(RunLimits limits) {
    HostSession session(engine_, limits);
    if (script_) session.SetScript(std::move(*script_), *commands_);
    // Moving from the optional's value leaves the optional engaged; the reset keeps a later Run
    // from passing on an emptied script.
    script_.reset();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double period = 1.0 / std::max(refreshRate_, 1);
    Uint64 last = SDL_GetPerformanceCounter();
    // The first frame has no predecessor to measure, so it is given one nominal period.
    double delta = period;
    FrameTimeLog frameTimes(engine_);
    while (true) {
        PumpEvents();
        if (!session.BeforeFrame()) break;
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        engine_.Frame(static_cast<float>(delta));
        // Only engine_.Frame is timed here; event handling and the timed wait below are left out.
        frameTimes.Record(static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency);
        if (!session.AfterFrame()) break;
        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last) / frequency;
        // Without vsync (or while minimised, when presenting does not wait) the frame waits out its period.
        if ((!vsync_ || focus_.Paused()) && elapsed < period) {
            // The wait is cut to whole milliseconds: at 60 Hz with 10 ms used, 6.67 ms remain and
            // 6 are requested. SDL_Delay may also oversleep, so the clock is read again and the
            // delta reflects the time that really passed.
            SDL_Delay(static_cast<Uint32>((period - elapsed) * 1000));
            now = SDL_GetPerformanceCounter();
            elapsed = static_cast<double>(now - last) / frequency;
        }
        // `last` takes the real time, not the clamped one, so a two-second stall advances the game
        // by 0.1 s and the rest is dropped rather than caught up later.
        last = now;
        delta = std::clamp(elapsed, 0.0, kMaxFrameDelta);
    }
    return session.Finish();
}

}  // namespace engine
