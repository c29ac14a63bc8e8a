/*
 * Makes a texture the first time a picture is asked for and hands out the same one afterwards. Get
 * stamps each use with the frame, and Evict compares those stamps to drop old entries.
 */
#include "engine/render/PictureCache.h"

namespace engine {

std::optional<TextureInfo> PictureCache::Get(RenderBackend& backend, const std::shared_ptr<const Image>& picture,
                                             std::int64_t frame) {
    if (!picture) return std::nullopt;
    auto it = entries_.find(picture);
    if (it == entries_.end()) {
        Entry entry;
        // A failed creation is stored as well, so the backend is not asked again while the entry
        // lives.
        entry.texture = backend.CreateTexture(picture->width, picture->height, picture->rgba);
        it = entries_.emplace(picture, entry).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture;
}

void PictureCache::Evict(RenderBackend& backend, std::int64_t frame, std::int64_t maxAge) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With maxAge 300, a picture last used in frame 100 stays through frame 400 and goes in
        // frame 401.
        if (frame - it->second.lastUsed > maxAge) {
            if (it->second.texture) backend.DestroyTexture(it->second.texture->texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void PictureCache::Clear(RenderBackend* backend) {
    if (backend) {
        for (auto& [picture, entry] : entries_) {
            if (entry.texture) backend->DestroyTexture(entry.texture->texture);
        }
    }
    entries_.clear();
}

}  // namespace engine
