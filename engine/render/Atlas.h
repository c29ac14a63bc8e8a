#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Affine2D.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Engine;

// Where a sprite lies in its atlas page, in pixels from the page's top-left.
struct AtlasSprite {
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

// The sprite atlas: pages "Atlas/<page>.png" described by "Atlas/<page>.json"
// ({"image": "<page>.png", "sprites": {"name": {"x", "y", "w", "h"}}}), read in
// file-name order; a name found on two pages keeps the first, with a warning.
// A sprite's natural size is its pixel size, one pixel per layout unit. The
// descriptions are read when the atlas is first used; page images only when
// something is drawn.
class Atlas {
public:
    explicit Atlas(Engine& engine);

    const AtlasSprite* Find(std::string_view name);
    // The natural size, or nothing for an unknown name.
    std::optional<Vec2> NaturalSize(std::string_view name);
    // True the first time it is asked about a given missing name, so each is reported once.
    bool FirstMiss(std::string_view name);

    // The page's texture and size on a backend, loaded on first use; 0 if it cannot be read.
    TextureId PageTexture(int page, RenderBackend& backend);
    Vec2 PageSize(int page) const;
    // Drops the textures (the backend that held them is going away or has gone).
    void ReleaseTextures(RenderBackend* backend);

    std::size_t SpriteCount();

private:
    struct Page {
        std::filesystem::path image;
        int width = 0, height = 0;
        TextureId texture = 0;
        bool tried = false;
    };
    void EnsureLoaded();
    void ReadPage(const std::filesystem::path& json);

    std::filesystem::path dir_;
    bool loaded_ = false;
    std::vector<Page> pages_;
    std::map<std::string, AtlasSprite, std::less<>> sprites_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
