#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// A decoded picture: RGBA bytes, row by row from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    struct Pixel {
        std::uint8_t r, g, b, a;
    };
    Pixel At(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// Reads a PNG (or any format SDL_image knows); nothing if it cannot.
std::optional<Image> LoadImageFile(const std::filesystem::path& file);
// Writes RGBA pixels as a PNG; false if it cannot.
bool SaveImageFile(const Image& image, const std::filesystem::path& file);

}  // namespace engine
