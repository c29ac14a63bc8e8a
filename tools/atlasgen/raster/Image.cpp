/*
 * Copies one RGBA image into another a row at a time, four bytes per pixel, overwriting the
 * destination's alpha along with its colour instead of blending.
 */
#include "raster/Image.h"

#include <algorithm>

namespace atlasgen {

void Image::Blit(const Image& src, int x, int y) {
    const auto rowBytes = static_cast<std::size_t>(src.width) * 4;
    for (int row = 0; row < src.height; ++row) {
        const auto from = src.rgba.begin() + static_cast<std::ptrdiff_t>(row * rowBytes);
        const auto to =
            rgba.begin() + static_cast<std::ptrdiff_t>(((static_cast<std::size_t>(y) + row) * width + x) * 4);
        std::copy(from, from + static_cast<std::ptrdiff_t>(rowBytes), to);
    }
}

}  // namespace atlasgen
