#pragma once
#include <filesystem>
#include <string>

#include "engine/render/Image.h"

struct SDL_Surface;

namespace engine {

// A picture file decoded by SDL_image, read through the bounded reader (a FIFO
// or a device in its place is refused); null with the reason in `error`.
SDL_Surface* LoadSurfaceFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine
