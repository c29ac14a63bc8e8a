#pragma once

#include <filesystem>

#include "raster/Image.h"

namespace atlasgen {

// Writes `image` as an RGBA PNG; throws std::runtime_error on failure.
void WritePng(const Image& image, const std::filesystem::path& path);

}  // namespace atlasgen
