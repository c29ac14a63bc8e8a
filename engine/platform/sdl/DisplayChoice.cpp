/*
 * Reads the display variables and turns them into the list of SDL video drivers worth trying.
 */
#include "engine/platform/sdl/DisplayChoice.h"

#include <cstdlib>

namespace engine {
namespace {

// An unset variable gives null, which std::string cannot be built from; it becomes empty, so unset
// and empty count alike.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

DisplayEnvironment DisplayEnvironment::FromProcess() {
    return {Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), Variable("SDL_VIDEODRIVER")};
}

std::string VideoDriversToTry(const DisplayEnvironment& environment) {
    if (!environment.videoDriver.empty()) return environment.videoDriver;
    std::string drivers;
    if (!environment.display.empty()) drivers = "x11";
    // Both displays give "x11,wayland", Wayland alone "wayland".
    if (!environment.waylandDisplay.empty()) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

bool ShowsNothing(std::string_view videoDriver) {
    return videoDriver == "offscreen" || videoDriver == "dummy" || videoDriver == "evdev";
}

}  // namespace engine
