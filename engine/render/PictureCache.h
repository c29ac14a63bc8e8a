#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// Textures of pictures made at run time (downloaded or generated), kept while
// they are drawn. Entries not drawn for a while are dropped with their texture.
class PictureCache {
public:
    // The picture's texture, made on first use; nothing if the target cannot make it.
    std::optional<TextureInfo> Get(RenderBackend& backend, const std::shared_ptr<const Image>& picture,
                                   std::int64_t frame);
    void Evict(RenderBackend& backend, std::int64_t frame, std::int64_t maxAge = 300);
    void Clear(RenderBackend* backend);
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::optional<TextureInfo> texture;
        std::int64_t lastUsed = 0;
    };
    // Holding the picture keeps its address from being reused while cached.
    std::map<std::shared_ptr<const Image>, Entry> entries_;
};

}  // namespace engine
