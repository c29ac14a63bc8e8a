#pragma once

#include <initializer_list>
#include <vector>

#include "raster/Shape.h"

namespace atlasgen {

// A polygon with its corners rounded by `round` (the outline grows by that much).
inline Shape Poly(std::initializer_list<Vec2> points, float round = 0.0f) {
    Shape s = Polygon(std::vector<Vec2>(points));
    return round > 0.0f ? s.Inflated(round) : s;
}

inline Shape Poly(const std::vector<Vec2>& points, float round = 0.0f) {
    Shape s = Polygon(points);
    return round > 0.0f ? s.Inflated(round) : s;
}

// A rectangle given by its corners.
inline Shape Box2(float x0, float y0, float x1, float y1, float radius = 0.0f) {
    return RoundRect(x0, y0, x1 - x0, y1 - y0, radius);
}

// A thin line for detail work.
inline Shape Line(Vec2 a, Vec2 b, float thickness = 1.0f) {
    return Segment(a, b, thickness);
}

// Everything above (smaller y than) `y`, across a wide span.
inline Shape Above(float y) {
    return Rect(-4096.0f, -4096.0f, 8192.0f, 4096.0f + y);
}
inline Shape Below(float y) {
    return Rect(-4096.0f, y, 8192.0f, 4096.0f);
}
inline Shape LeftOf(float x) {
    return Rect(-4096.0f, -4096.0f, 4096.0f + x, 8192.0f);
}
inline Shape RightOf(float x) {
    return Rect(x, -4096.0f, 4096.0f, 8192.0f);
}

}  // namespace atlasgen
