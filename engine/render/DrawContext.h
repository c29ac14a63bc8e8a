#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/render/Affine2D.h"
#include "engine/render/PictureCache.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextCache.h"
#include "engine/render/Viewport.h"

namespace engine {

class Atlas;

// A texture region: the texture and where the region lies in it (0..1, y
// down), as a sprite's atlas entry gives it.
struct TextureRegion {
    TextureId texture = 0;
    Rect uv{0, 0, 1, 1};
};

// What a drawable gets when it is drawn: the map from its object's local space
// to target pixels, the alpha and clipping of the groups above it, and the
// drawing operations.
class DrawContext {
public:
    DrawContext(RenderBackend& backend, Atlas& atlas, TextCache& texts, const Viewport& viewport, std::int64_t frame,
                PictureCache* pictures = nullptr);

    // Set by the renderer before each drawable.
    void Begin(const Affine2D& localToDesign, float groupAlpha, std::optional<Rect> clipDesign);

    const Affine2D& LocalToPixels() const { return toPixels_; }
    float GroupAlpha() const { return alpha_; }
    // Pixels per layout unit of the target (not counting object scale).
    float ViewScale() const { return viewport_.scale; }

    // A convex polygon in local space, with texture coordinates per corner
    // (no texture: a plain colour).
    void Polygon(TextureId texture, std::span<const Vec2> local, std::span<const Vec2> uv, Color color);
    // A rectangle in local space showing a texture region.
    void Image(const TextureRegion& region, const Rect& local, Color color);
    // A sprite's texture region, or nothing if the atlas has no such sprite or its page cannot be read.
    std::optional<TextureRegion> SpriteRegion(std::string_view name);
    const TextureInfo& Text(const TextCache::Request& request);
    // The texture of a picture made at run time; nothing without one.
    std::optional<TextureRegion> Picture(const std::shared_ptr<const engine::Image>& picture);
    // Maps a point of the local rectangle to the region's texture coordinates.
    static Vec2 UvAt(const TextureRegion& region, const Rect& local, Vec2 p);

    Atlas& Sprites() { return atlas_; }
    int Triangles() const { return triangles_; }

private:
    RenderBackend& backend_;
    Atlas& atlas_;
    TextCache& texts_;
    PictureCache* pictures_;
    Viewport viewport_;
    std::int64_t frame_;
    Affine2D designToPixels_;
    Affine2D toPixels_;
    float alpha_ = 1;
    std::optional<PixelRect> clip_;
    bool clipSet_ = false;
    int triangles_ = 0;
};

}  // namespace engine
