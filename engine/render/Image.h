#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A decoded picture: RGBA bytes, row by row from the top. The platform's image
// code (platform/sdl/ImageFile.cpp) reads and writes it; everything above it
// sees only this.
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

// Reads a PNG (or any format the platform knows); nothing if it cannot.
std::optional<Image> LoadImageFile(const std::filesystem::path& file);
// Decodes a PNG or JPEG held in memory (a download), refusing anything else
// and any picture wider or taller than maxSide before it is decoded, so a
// hostile file cannot take the memory. Nothing (with the reason) if it fails.
std::optional<Image> DecodeImage(std::string_view bytes, int maxSide, std::string* error = nullptr);
// Writes RGBA pixels as a PNG; false if it cannot.
bool SaveImageFile(const Image& image, const std::filesystem::path& file);

}  // namespace engine
