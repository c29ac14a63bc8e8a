#pragma once
#include <string>
#include <string_view>

namespace engine {

// What the environment says about displays. Left to itself SDL falls back to
// a video driver that shows nothing (offscreen, dummy), and a game started on
// a machine without a display would run for nobody and never end.
struct DisplayEnvironment {
    std::string display;         // DISPLAY: an X11 server
    std::string waylandDisplay;  // WAYLAND_DISPLAY: a Wayland compositor
    std::string videoDriver;     // SDL_VIDEODRIVER: the user's own choice

    static DisplayEnvironment FromProcess();
};

// The SDL video drivers to try, comma-separated, in SDL's own order of
// preference; the user's SDL_VIDEODRIVER as it is. Empty when there is no
// display to try (no Wayland driver is probed without its display either,
// which would only complain about its runtime folder).
std::string VideoDriversToTry(const DisplayEnvironment& environment);

// SDL's drivers that put nothing on any screen.
bool ShowsNothing(std::string_view videoDriver);

}  // namespace engine
