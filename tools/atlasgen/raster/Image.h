#pragma once

#include <cstdint>
#include <vector>

namespace atlasgen {

// Final 8-bit straight-alpha RGBA pixels, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}

    // Copies `src` with its top-left corner at (x, y); `src` must fit.
    void Blit(const Image& src, int x, int y);
    std::uint8_t Alpha(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; }
};

}  // namespace atlasgen
