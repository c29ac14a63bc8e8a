#include "engine/ui/Sprite.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr Color kMissing{1, 0, 1, 1};
// A missing sprite with no size set still shows as a box this big.
constexpr float kMissingSize = 32;

}  // namespace

std::optional<Vec2> Sprite::NaturalSize() const {
    if (spriteName.empty()) return std::nullopt;
    return engine().Service<Renderer>().Sprites().NaturalSize(spriteName);
}

void Sprite::MakePixelPerfect() {
    if (auto natural = NaturalSize()) {
        width = natural->x;
        height = natural->y;
    } else if (!spriteName.empty() && engine().Service<Renderer>().Sprites().FirstMiss(spriteName)) {
        Log::Warning("sprite '" + spriteName + "' is not in the atlas");
    }
}

Vec2 Sprite::Size() const {
    if (width > 0 && height > 0) return {width, height};
    const Vec2 natural = NaturalSize().value_or(Vec2{kMissingSize, kMissingSize});
    return {width > 0 ? width : natural.x, height > 0 ? height : natural.y};
}

void Sprite::Draw(DrawContext& context) {
    const Rect rect = LocalRect();
    auto polygons = FillPolygons(rect, fillType, fillAmount, fillOrigin, invert);
    if (polygons.empty()) return;
    std::optional<TextureRegion> region;
    if (!spriteName.empty()) region = context.SpriteRegion(spriteName);
    // Its page is still being brought in (the first frames of a window): nothing yet.
    if (!region && !spriteName.empty() && context.Sprites().Arriving(spriteName)) return;
    Color tint = color;
    if (!region) {
        if (!spriteName.empty() && context.Sprites().FirstMiss(spriteName)) {
            Log::Warning("sprite '" + spriteName + "' is not in the atlas; drawn as a magenta box");
        }
        // An unnamed sprite is a plain box of its colour; a missing one is magenta.
        if (!spriteName.empty()) tint = {kMissing.r, kMissing.g, kMissing.b, color.a};
    }
    for (const auto& polygon : polygons) {
        std::vector<Vec2> uv(polygon.size());
        if (region) {
            for (std::size_t i = 0; i < polygon.size(); ++i) uv[i] = DrawContext::UvAt(*region, rect, polygon[i]);
        }
        context.Polygon(region ? region->texture : 0, polygon, uv, tint);
    }
}

void Sprite::VisitFields(FieldVisitor& v) {
    Widget::VisitFields(v);
    v("spriteName", spriteName);
    v("fillType", fillType);
    v("fillAmount", fillAmount);
    v("fillOrigin", fillOrigin);
    v("invert", invert);
    v("glow", glow);
}

}  // namespace engine
