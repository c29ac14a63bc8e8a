#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace atlasgen {

// Sprite drawing space: units from the sprite's top-left corner, x to the right, y downward.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator-(Vec2 a) {
    return {-a.x, -a.y};
}
inline Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
inline Vec2 operator*(float s, Vec2 a) {
    return {a.x * s, a.y * s};
}
inline Vec2 operator/(Vec2 a, float s) {
    return {a.x / s, a.y / s};
}
inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
inline float Length(Vec2 a) {
    return std::sqrt(Dot(a, a));
}
inline Vec2 Normalized(Vec2 a) {
    const float l = Length(a);
    return l > 0.0f ? a / l : Vec2{};
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

constexpr float kPi = 3.14159265358979f;
inline float Radians(float degrees) {
    return degrees * kPi / 180.0f;
}

// Rotates by `degrees`; with y pointing down a positive angle turns clockwise on screen.
inline Vec2 Rotate(Vec2 v, float degrees) {
    const float c = std::cos(Radians(degrees));
    const float s = std::sin(Radians(degrees));
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Unit vector at `degrees` measured clockwise from +x (screen convention, y down).
inline Vec2 Direction(float degrees) {
    return Rotate({1.0f, 0.0f}, degrees);
}

// Axis-aligned bounds; an empty box has x0 > x1.
struct Box {
    float x0 = std::numeric_limits<float>::max();
    float y0 = std::numeric_limits<float>::max();
    float x1 = std::numeric_limits<float>::lowest();
    float y1 = std::numeric_limits<float>::lowest();

    static Box Of(float ax, float ay, float bx, float by) {
        return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
    }
    bool IsEmpty() const { return x0 > x1 || y0 > y1; }
    Box Union(const Box& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    Box Intersect(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    Box Expanded(float t) const {
        if (IsEmpty()) return *this;
        return {x0 - t, y0 - t, x1 + t, y1 + t};
    }
    Box Including(Vec2 p) const { return {std::min(x0, p.x), std::min(y0, p.y), std::max(x1, p.x), std::max(y1, p.y)}; }
    // Distance from p to the box (0 inside): a lower bound of the distance to anything inside it.
    float DistanceTo(Vec2 p) const {
        const float dx = std::max({x0 - p.x, 0.0f, p.x - x1});
        const float dy = std::max({y0 - p.y, 0.0f, p.y - y1});
        return std::sqrt(dx * dx + dy * dy);
    }
};

}  // namespace atlasgen
