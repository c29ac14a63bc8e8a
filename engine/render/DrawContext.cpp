/*
 * Turns shapes in an object's local units into clipped, tinted triangles in pixels for the
 * backend. Begin sets the transform, group alpha and clip that later draws share, so it must run
 * before Polygon, which reads the stored clip. Image maps a rectangle's corners onto a texture
 * region and draws through Polygon. SpriteRegion and Picture supply such regions, or nothing when
 * no texture can be had.
 */
#include "engine/render/DrawContext.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/render/Atlas.h"

namespace engine {

DrawContext::DrawContext(RenderBackend& backend, Atlas& atlas, TextCache& texts, const Viewport& viewport,
                         std::int64_t frame, PictureCache* pictures)
    : backend_(backend),
      atlas_(atlas),
      texts_(texts),
      pictures_(pictures),
      viewport_(viewport),
      frame_(frame),
      designToPixels_(viewport.DesignToPixelMatrix()) {}

void DrawContext::Begin(const Affine2D& localToDesign, float groupAlpha, std::optional<Rect> clipDesign) {
    // The right-hand map applies first: local to design, then design to pixels.
    toPixels_ = designToPixels_ * localToDesign;
    alpha_ = groupAlpha;
    // Everything is clipped to the design area (the letterbox bars stay clear).
    Rect area = viewport_.DesignAreaPixels();
    if (clipDesign) {
        const Rect r = clipDesign->Transformed(designToPixels_);
        area = area.Intersect(r);
    }
    // Both edges are rounded and the size is their difference, so clips sharing an edge meet
    // without a gap. From x 10.4 to 15.6 gives 10 to 16, width 6; rounding the width 5.2 alone
    // would give 5.
    PixelRect clip{static_cast<int>(std::floor(area.x + 0.5f)), static_cast<int>(std::floor(area.y + 0.5f)), 0, 0};
    clip.w = static_cast<int>(std::floor(area.Right() + 0.5f)) - clip.x;
    clip.h = static_cast<int>(std::floor(area.Top() + 0.5f)) - clip.y;
    if (!clipSet_ || clip_ != clip) {
        backend_.SetClip(clip);
        clip_ = clip;
        clipSet_ = true;
    }
}

void DrawContext::Polygon(TextureId texture, std::span<const Vec2> local, std::span<const Vec2> uv, Color color) {
    // Fewer than three points would also wrap the unsigned size() - 2 below.
    if (local.size() < 3 || clip_->w <= 0 || clip_->h <= 0) return;
    color.a *= alpha_;
    if (color.a <= 0) return;
    color = {Clamp01(color.r), Clamp01(color.g), Clamp01(color.b), Clamp01(color.a)};
    // Up to 16 points stay on the stack; their fan has 14 triangles, hence the 42 indices below.
    std::array<DrawVertex, 16> fixed{};
    std::vector<DrawVertex> grown;
    std::span<DrawVertex> vertices;
    if (local.size() <= fixed.size()) {
        vertices = std::span<DrawVertex>(fixed.data(), local.size());
    } else {
        grown.resize(local.size());
        vertices = grown;
    }
    for (std::size_t i = 0; i < local.size(); ++i) {
        vertices[i] = {toPixels_.Apply(local[i]), i < uv.size() ? uv[i] : Vec2{}, color};
    }
    std::array<int, 42> fixedIndices{};
    std::vector<int> grownIndices;
    const std::size_t count = (local.size() - 2) * 3;
    std::span<int> indices;
    if (count <= fixedIndices.size()) {
        indices = std::span<int>(fixedIndices.data(), count);
    } else {
        grownIndices.resize(count);
        indices = grownIndices;
    }
    // A fan around point 0, so the outline must be convex or at least wholly visible from its
    // first point.
    for (std::size_t i = 0; i + 2 < local.size(); ++i) {
        indices[3 * i] = 0;
        indices[3 * i + 1] = static_cast<int>(i + 1);
        indices[3 * i + 2] = static_cast<int>(i + 2);
    }
    backend_.DrawTriangles(texture, vertices, indices);
    triangles_ += static_cast<int>(local.size() - 2);
}

// The rectangle's bottom edge maps to the region's last row: with uv.y 0.5 and uv.h 0.25, bottom
// gives 0.75 and top 0.5. A zero-sized side counts as fraction 0 instead of dividing by zero.
Vec2 DrawContext::UvAt(const TextureRegion& region, const Rect& local, Vec2 p) {
    const float fx = local.w != 0 ? (p.x - local.x) / local.w : 0;
    const float fy = local.h != 0 ? (p.y - local.y) / local.h : 0;
    // Local y grows upwards, texture rows downwards.
    return {region.uv.x + fx * region.uv.w, region.uv.y + (1 - fy) * region.uv.h};
}

void DrawContext::Image(const TextureRegion& region, const Rect& local, Color color) {
    const Vec2 corners[4] = {
        {local.x, local.y}, {local.Right(), local.y}, {local.Right(), local.Top()}, {local.x, local.Top()}};
    Vec2 uvs[4];
    for (int i = 0; i < 4; ++i) uvs[i] = UvAt(region, local, corners[i]);
    Polygon(region.texture, corners, uvs, color);
}

std::optional<TextureRegion> DrawContext::SpriteRegion(std::string_view name) {
    const AtlasSprite* sprite = atlas_.Find(name);
    if (!sprite) return std::nullopt;
    const Atlas::Placed placed = atlas_.Place(*sprite, backend_);
    if (!placed.texture) return std::nullopt;
    const Vec2 size = placed.size;
    // Rows count from the band's top, not the page's: sprite y 300 in a 256-row band starting at
    // 256 gives 44 / 256.
    return TextureRegion{
        placed.texture,
        {sprite->x / size.x, (sprite->y - placed.top) / size.y, sprite->w / size.x, sprite->h / size.y}};
}

const TextureInfo& DrawContext::Text(const TextCache::Request& request) {
    if (!texts_.Translates()) return texts_.Get(backend_, request, frame_);
    // The copy keeps the caller's request untouched while the cache is asked for the translated
    // text.
    TextCache::Request shown = request;
    shown.text = texts_.Shown(request.text);
    return texts_.Get(backend_, shown, frame_);
}

std::optional<TextureRegion> DrawContext::Picture(const std::shared_ptr<const engine::Image>& picture) {
    if (!pictures_) return std::nullopt;
    const auto texture = pictures_->Get(backend_, picture, frame_);
    if (!texture) return std::nullopt;
    return TextureRegion{texture->texture, Rect{0, 0, 1, 1}};
}

}  // namespace engine
