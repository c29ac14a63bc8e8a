/*
 * Turns a point into a colour: solid paint ignores the point, while gradients reduce it to a
 * clamped 0 to 1 position between two colours.
 */
#include "raster/Paint.h"

namespace atlasgen {

Color Paint::At(Vec2 p) const {
    switch (kind) {
        case Kind::Solid:
            return from;
        case Kind::Linear: {
            const Vec2 d = end - start;
            const float len2 = Dot(d, d);
            // Coinciding ends would divide by zero, so they give t = 0.
            const float t = len2 > 0.0f ? std::clamp(Dot(p - start, d) / len2, 0.0f, 1.0f) : 0.0f;
            return Mix(from, to, t);
        }
        case Kind::Radial: {
            const float t = radius > 0.0f ? std::clamp(Length(p - start) / radius, 0.0f, 1.0f) : 1.0f;
            return Mix(from, to, t);
        }
    }
    return from;
}

}  // namespace atlasgen
