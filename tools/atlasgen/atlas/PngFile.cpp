/*
 * Saves an image as a PNG by wrapping its pixels in an SDL surface, without copying them.
 */
#include "atlas/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace atlasgen {
namespace {

// Frees the surface on every exit, including the throws; SDL leaves pixels it was handed alone.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

void WritePng(const Image& image, const std::filesystem::path& path) {
    // The surface only borrows the pixels; IMG_SavePNG does not modify them.
    auto* pixels = const_cast<std::uint8_t*>(image.rgba.data());
    // Rows are tightly packed, hence the pitch of width * 4; RGBA32 means R, G, B, A in byte order
    // on any platform.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.width, image.height, 32, image.width * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(std::string("cannot wrap atlas page: ") + SDL_GetError());
    if (IMG_SavePNG(surface.get(), path.string().c_str()) != 0) {
        throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
    }
}

}  // namespace atlasgen
