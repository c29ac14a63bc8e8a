/*
 * Saves a six-pixel picture as a PNG in several pixel layouts, decodes it through the renderer's
 * backend and compares the result byte by byte with the expected RGBA values. Picture builds the
 * surface, and the test owns both it and the temporary file.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/engine/render/DrawFixture.h"

namespace engine::test {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A 3 x 2 picture in the given layout: red, green, blue over white, black,
// half-transparent grey (opaque grey where the layout has no alpha).
SurfacePtr Picture(Uint32 format) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, SDL_BITSPERPIXEL(format), format));
    // The null surface is passed on, and the test reports it with SDL's error text.
    if (!s) return s;
    const SDL_Color colours[6] = {{255, 0, 0, 255},     {0, 255, 0, 255}, {0, 0, 255, 255},
                                  {255, 255, 255, 255}, {0, 0, 0, 255},   {128, 128, 128, 128}};
    if (SDL_ISPIXELFORMAT_INDEXED(format)) {
        // Palette entries carry alpha too, which is why the palette case expects it to survive.
        SDL_SetPaletteColors(s->format->palette, colours, 0, 6);
        // Rows are pitch bytes apart, which may be more than 3: pixel 4 goes to pitch + 1.
        for (int i = 0; i < 6; ++i) static_cast<Uint8*>(s->pixels)[(i / 3) * s->pitch + i % 3] = static_cast<Uint8>(i);
        return s;
    }
    for (int i = 0; i < 6; ++i) {
        const SDL_Rect at{i % 3, i / 3, 1, 1};
        const SDL_Color& c = colours[i];
        // SDL_MapRGBA drops the alpha for a layout without one, which leaves the last grey opaque.
        SDL_FillRect(s.get(), &at, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    }
    return s;
}

struct DecodeCase {
    const char* name;
    Uint32 format;
    bool alpha;
};

class DecodeImageTest : public DrawTest, public ::testing::WithParamInterface<DecodeCase> {};

// Atlas pages are converted to RGBA on their way in, whatever layout the file has.
TEST_P(DecodeImageTest, APictureDecodesToRgbaPixels) {
    const DecodeCase c = GetParam();
    // The case name and process id keep tests running at the same time from sharing a file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("tarnwick-decode-" + std::string(c.name) + "-" + std::to_string(::getpid()) + ".png");
    SurfacePtr picture = Picture(c.format);
    ASSERT_TRUE(picture) << SDL_GetError();
    ASSERT_EQ(IMG_SavePNG(picture.get(), file.c_str()), 0) << IMG_GetError();

    const auto decoded = engine.Service<Renderer>().Backend()->DecodeImage(file);
    // Removed before the assertions, as a failing one would leave the test and the file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->width, 3);
    ASSERT_EQ(decoded->height, 2);
    ASSERT_EQ(decoded->rgba.size(), 3u * 2u * 4u);
    // Only the last pixel is half transparent, so only its alpha depends on the layout.
    const std::uint8_t greyAlpha = c.alpha ? 128 : 255;
    const std::uint8_t want[24] = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                   255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, greyAlpha};
    for (int i = 0; i < 24; ++i) EXPECT_NEAR(decoded->rgba[static_cast<std::size_t>(i)], want[i], 1) << "byte " << i;
}

INSTANTIATE_TEST_SUITE_P(Layouts, DecodeImageTest,
                         ::testing::Values(DecodeCase{"rgba", SDL_PIXELFORMAT_RGBA32, true},
                                           DecodeCase{"argb", SDL_PIXELFORMAT_ARGB8888, true},
                                           DecodeCase{"rgb", SDL_PIXELFORMAT_RGB24, false},
                                           DecodeCase{"palette", SDL_PIXELFORMAT_INDEX8, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
