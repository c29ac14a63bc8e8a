/*
 * Checks which SDL video drivers are tried for given environment settings, and which drivers count
 * as showing nothing.
 */
#include <gtest/gtest.h>

#include "engine/platform/sdl/DisplayChoice.h"

namespace engine::test {
namespace {

TEST(DisplayChoice, OnlyADisplayTheEnvironmentNamesIsTried) {
    struct Case {
        const char* name;
        DisplayEnvironment environment;
        const char* drivers;
    };
    // Each environment lists the X11 display, the Wayland display and the user's driver. The last
    // replaces the others: with :0 and kmsdrm set, x11 is not tried.
    const Case cases[] = {
        {"nothing set", {"", "", ""}, ""},
        {"X11", {":0", "", ""}, "x11"},
        {"Wayland", {"", "wayland-0", ""}, "wayland"},
        {"both, X11 first as SDL prefers", {":1", "wayland-0", ""}, "x11,wayland"},
        {"the user's own driver wins", {":0", "", "kmsdrm"}, "kmsdrm"},
        {"the user's own offscreen driver", {"", "", "offscreen"}, "offscreen"},
    };
    for (const Case& c : cases) {
        // The row's name tells which case failed, since the loop goes on.
        EXPECT_EQ(VideoDriversToTry(c.environment), c.drivers) << c.name;
    }
}

TEST(DisplayChoice, DriversThatShowNothingAreNoDisplay) {
    for (const char* driver : {"offscreen", "dummy", "evdev"}) EXPECT_TRUE(ShowsNothing(driver)) << driver;
    for (const char* driver : {"x11", "wayland", "kmsdrm", "emscripten"}) EXPECT_FALSE(ShowsNothing(driver)) << driver;
}

}  // namespace
}  // namespace engine::test
