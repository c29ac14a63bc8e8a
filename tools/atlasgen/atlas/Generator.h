#pragma once

#include <filesystem>
#include <vector>

#include "atlas/SpriteDef.h"
#include "raster/Image.h"

namespace atlasgen {

constexpr int kMaxPageSize = 2048;

struct GenerateOptions {
    unsigned threads = 0;  // 0: one per hardware thread
};

// Draws one sprite at the sample density that suits its size.
Image RenderSprite(const SpriteDef& sprite);

// Draws every sprite of `sprites`, packs them and writes page_NN.png and page_NN.json into
// `outDir`, replacing pages left there by an earlier run. Returns the written files.
std::vector<std::filesystem::path> WriteAtlas(const SpriteList& sprites, const std::filesystem::path& outDir,
                                              const GenerateOptions& options = {});

// The game's whole catalogue.
std::vector<std::filesystem::path> GenerateAtlas(const std::filesystem::path& outDir,
                                                 const GenerateOptions& options = {});

}  // namespace atlasgen
