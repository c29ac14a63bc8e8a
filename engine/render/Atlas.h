#pragma once
#include <cstdint>
#include <filesystem>
#include <future>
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

    // Where a sprite's pixels are on a backend: a texture, the page row its
    // top row holds, and its size in pixels.
    struct Placed {
        TextureId texture = 0;
        int top = 0;
        Vec2 size{1, 1};
    };
    // The texture holding the sprite, its page loaded on first use; a null
    // texture if it cannot be read (or, streaming, is not there yet).
    Placed Place(const AtlasSprite& sprite, RenderBackend& backend);
    // Brings the page images onto the backend ahead of their first draw, one
    // small step a call: each image is decoded on a worker thread and uploaded
    // a slice of rows at a time. True once every page is there (or cannot be).
    bool WarmStep(RenderBackend& backend);
    // Band boundaries for a page of `height` rows whose sprites cover `rows`:
    // bands of about `rows` each, never cutting through a sprite (a band grows
    // past that when it must). The tops of the bands, the first 0.
    static std::vector<int> BandTops(int height, std::vector<std::pair<int, int>> rows, int bandRows);
    // On a window a page not there yet is not waited for: its sprites are
    // left out of the frames until it is (a few frames at start-up, before
    // the warming has brought it). Offscreen pictures always wait.
    void SetStreaming(bool streaming) { streaming_ = streaming; }
    // True for a sprite of the atlas whose page is still on its way (streaming
    // only): it is left out of the frame, not drawn as missing.
    bool Arriving(std::string_view name);
    // Drops the textures (the backend that held them is going away or has gone).
    void ReleaseTextures(RenderBackend* backend);

    std::size_t SpriteCount();

private:
    // A page warmed ahead is a stack of textures, each a band of whole rows
    // cut where no sprite is: one large texture costs a frame too much to
    // make, several small ones do not. A page loaded in one go is one band.
    struct Band {
        int top = 0, height = 0;
        TextureId texture = 0;
        int rowsUploaded = 0;
    };
    struct Page {
        std::filesystem::path image;
        int width = 0, height = 0;
        std::vector<Band> bands;
        // The sprites' rows, [top, bottom): no band boundary may fall inside one.
        std::vector<std::pair<int, int>> spriteRows;
        bool tried = false;
        // While warming: the decoding, then the bands filled so far.
        std::future<std::optional<DecodedImage>> decoding;
        std::optional<DecodedImage> decoded;
        std::size_t bandsDone = 0;
        bool unwarmable = false;      // left to the one-go load of its first draw
        std::int64_t steppedAt = -1;  // the frame of its last warming step: one a frame
    };
    TextureId PageTexture(Page& page, RenderBackend& backend);
    // Whether a page other than this one is being decoded or uploaded.
    bool DecodingElsewhere(const Page& page) const;
    void DropBands(Page& page, RenderBackend* backend);
    // One step of a page's warming; true when the page is done.
    bool WarmPage(Page& page, RenderBackend& backend, bool finish);
    void EnsureLoaded();
    void ReadPage(const std::filesystem::path& json);

    Engine& engine_;
    std::filesystem::path dir_;
    bool loaded_ = false;
    bool streaming_ = false;
    std::vector<Page> pages_;
    std::map<std::string, AtlasSprite, std::less<>> sprites_;
    std::set<std::string, std::less<>> reported_;
    // The frame that first drew from the atlas: no decoding starts in it.
    std::int64_t firstDrawFrame_ = -1;
};

}  // namespace engine
