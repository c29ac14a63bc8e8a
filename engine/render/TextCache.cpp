/*
 * Keeps one rendered texture for each distinct combination of text, size, style, alignment and
 * colour. Get renders on a miss and stamps the entry with the frame; Evict drops entries whose
 * stamp is too old, and Refresh drops them all when the fonts change. Erasing an entry does not
 * free its texture, so each removal destroys it through the backend first.
 */
#include "engine/render/TextCache.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

// Rounds each channel to 8 bits: (1, 0.5, 0) gives 255, 128, 0, packed as 0xFF8000. Alpha is left
// out of the key.
std::uint32_t PackRgb(Color c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255)); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

}  // namespace

const TextureInfo& TextCache::Get(RenderBackend& backend, const Request& request, std::int64_t frame) {
    Key key{request.text, request.pixelSize, request.bold, static_cast<int>(request.align), PackRgb(request.color)};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        const auto start = std::chrono::steady_clock::now();
        TextBlock block;
        block.lines = ParseMarkup(request.text);
        block.pixelSize = request.pixelSize;
        block.bold = request.bold;
        block.align = request.align;
        // Rendered opaque, because requests that differ only in alpha share this texture.
        block.color = {request.color.r, request.color.g, request.color.b, 1};
        ++renders_;
        it = entries_.emplace(std::move(key), Entry{backend.RenderText(block), frame}).first;
        renderSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    it->second.lastUsed = frame;
    // Map entries do not move on insertion, so the reference holds until the entry is evicted or
    // cleared.
    return it->second.image;
}

void TextCache::Refresh(RenderBackend& backend) {
    const std::uint64_t generation = backend.FontGeneration();
    if (generation == fontGeneration_) return;
    Clear(&backend);
    fontGeneration_ = generation;
}

void TextCache::Evict(RenderBackend& backend, std::int64_t frame, std::int64_t maxAge) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With maxAge 300, an entry last used at frame 100 survives frame 400 and goes at 401.
        if (frame - it->second.lastUsed > maxAge) {
            if (it->second.image.texture) backend.DestroyTexture(it->second.image.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

int TextCache::PixelSize(int fontSize, float viewScale) {
    // Size 24 at scale 1.5 gives 36; the lower bounds keep the result at 1 or more for a tiny or
    // zero scale.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * std::max(viewScale, 0.01f))));
}

void TextCache::Prepare(RenderBackend& backend, int pixelSize, bool bold) {
    if (!prepared_.emplace(pixelSize, bold).second) return;
    // Figures and the signs that go with them: what a label first shows most
    // often (a share done, a score, a count).
    backend.WarmText(pixelSize, bold, "0123456789%+-.,:/x ");
}

void TextCache::Clear(RenderBackend* backend) {
    if (backend) {
        for (auto& [key, entry] : entries_) {
            if (entry.image.texture) backend->DestroyTexture(entry.image.texture);
        }
    }
    entries_.clear();
    // Forgetting the prepared sizes lets Prepare warm them again for new fonts or another backend.
    prepared_.clear();
}

}  // namespace engine
