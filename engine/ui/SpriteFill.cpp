/*
 * Works out which part of a rectangle a filled sprite shows, as convex polygons. FillPolygons
 * settles the empty and full cases first, cuts straight fills as a smaller rectangle, and passes
 * radial fills to AddWedges, which splits the sweep into pieces that Wedge clips out of the
 * rectangle with ClipHalfPlane. Nothing is kept between calls. Sprite::Draw derives texture
 * coordinates from the returned corners, so no UVs are clipped here.
 */
#include "engine/ui/SpriteFill.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

std::vector<Vec2> Corners(const Rect& r) {
    return {{r.x, r.y}, {r.Right(), r.y}, {r.Right(), r.Top()}, {r.x, r.Top()}};
}

// Positive when v points to the left of d (counter-clockwise), zero when the two are parallel.
float Cross(Vec2 d, Vec2 v) {
    return d.x * v.y - d.y * v.x;
}

// Keeps the part of a convex polygon where side(p) >= 0 (side is linear in p).
template <class Side>
std::vector<Vec2> ClipHalfPlane(const std::vector<Vec2>& polygon, Side side) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const float sa = side(a), sb = side(b);
        if (sa >= 0) out.push_back(a);
        if ((sa >= 0) != (sb >= 0)) {
            // The signs differ here, so the divisor is never zero. With sa = 3 and sb = -1, t is
            // 0.75: the cut lies three quarters of the way from a to b.
            const float t = sa / (sa - sb);
            out.push_back(a + (b - a) * t);
        }
    }
    // Corners on the cutting line come out twice; a repeated corner makes a
    // degenerate triangle that some rasterisers reject.
    std::vector<Vec2> unique;
    for (const Vec2& p : out) {
        if (unique.empty() || (p - unique.back()).Length() > 1e-3f) unique.push_back(p);
    }
    while (unique.size() > 1 && (unique.front() - unique.back()).Length() <= 1e-3f) unique.pop_back();
    // Can hold fewer than three points when only an edge or a corner survives, so Wedge checks the
    // size after each cut.
    return unique;
}

// The part of the rectangle between two directions from a centre, sweeping
// counter-clockwise from `from` by at most 90 degrees.
std::vector<Vec2> Wedge(const Rect& rect, Vec2 center, float fromDeg, float sweepDeg) {
    const float a0 = fromDeg * kDegToRad, a1 = (fromDeg + sweepDeg) * kDegToRad;
    const Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    // Keeps what lies left of the start direction; the second cut keeps what lies right of the end
    // direction. Two half-planes bound a wedge only below 180 degrees, hence the limit on the
    // sweep.
    auto polygon = ClipHalfPlane(Corners(rect), [&](Vec2 p) { return Cross(d0, p - center); });
    if (polygon.size() < 3) return {};
    polygon = ClipHalfPlane(polygon, [&](Vec2 p) { return -Cross(d1, p - center); });
    if (polygon.size() < 3) return {};
    return polygon;
}

void AddWedges(std::vector<std::vector<Vec2>>& out, const Rect& rect, Vec2 center, float fromDeg, float sweepDeg) {
    // A sweep of 135 becomes pieces of 90 and 45. The small threshold keeps a rounding remainder
    // from adding a sliver.
    while (sweepDeg > 1e-4f) {
        const float part = std::min(sweepDeg, 90.0f);
        auto polygon = Wedge(rect, center, fromDeg, part);
        if (!polygon.empty()) out.push_back(std::move(polygon));
        fromDeg += part;
        sweepDeg -= part;
    }
}

}  // namespace

std::vector<std::vector<Vec2>> FillPolygons(const Rect& rect, FillType type, float amount, int origin, bool invert) {
    std::vector<std::vector<Vec2>> out;
    if (rect.Empty()) return out;
    // A full radial fill also ends here, as one rectangle instead of four wedges.
    if (type == FillType::None || amount >= 1) {
        out.push_back(Corners(rect));
        return out;
    }
    const float f = Clamp01(amount);
    if (f <= 0) return out;
    switch (type) {
        case FillType::Horizontal: {
            const float w = rect.w * f;
            // For x = 0, width 200 and amount 0.25 the strip is 50 wide, starting at 0, or at 150
            // when inverted.
            out.push_back(Corners({invert ? rect.Right() - w : rect.x, rect.y, w, rect.h}));
            break;
        }
        case FillType::Vertical: {
            const float h = rect.h * f;
            out.push_back(Corners({rect.x, invert ? rect.Top() - h : rect.y, rect.w, h}));
            break;
        }
        case FillType::Radial90: {
            static constexpr float kStart[4] = {0, 270, 180, 90};
            const Vec2 corners[4] = {
                {rect.x, rect.y}, {rect.x, rect.Top()}, {rect.Right(), rect.Top()}, {rect.Right(), rect.y}};
            // Wraps any origin into 0..3, negatives included: -1 gives 3.
            const int k = ((origin % 4) + 4) % 4;
            const float start = kStart[k];
            const float sweep = 90 * f;
            // Inverted, the wedge ends on the far edge: origin 0 with amount 0.25 covers 67.5 to
            // 90 degrees instead of 0 to 22.5.
            AddWedges(out, rect, corners[k], invert ? start + 90 - sweep : start, sweep);
            break;
        }
        case FillType::Radial360: {
            static constexpr float kStart[4] = {270, 0, 90, 180};
            const int k = ((origin % 4) + 4) % 4;
            const float sweep = 360 * f;
            const Vec2 center{rect.x + rect.w / 2, rect.y + rect.h / 2};
            // Wedges run counter-clockwise, so a clockwise fill starts its sweep early and ends at
            // the origin: origin 2 with amount 0.25 covers 0 to 90 degrees, the top-right quarter.
            AddWedges(out, rect, center, invert ? kStart[k] : kStart[k] - sweep, sweep);
            break;
        }
        case FillType::None:
            break;
    }
    return out;
}

}  // namespace engine
