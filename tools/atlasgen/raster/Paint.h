#pragma once

#include "raster/Color.h"
#include "raster/Geometry.h"

namespace atlasgen {

// What fills a shape: one colour, or a two-colour linear or radial gradient.
struct Paint {
    enum class Kind { Solid, Linear, Radial };

    Kind kind = Kind::Solid;
    Color from;
    Color to;
    Vec2 start;  // linear: where `from` is; radial: the centre
    Vec2 end;    // linear: where `to` is
    float radius = 1.0f;

    static Paint Solid(Color c) { return {Kind::Solid, c, c, {}, {}, 1.0f}; }
    static Paint Linear(Color a, Color b, Vec2 from, Vec2 to) { return {Kind::Linear, a, b, from, to, 1.0f}; }
    static Paint Radial(Color inner, Color outer, Vec2 centre, float r) {
        return {Kind::Radial, inner, outer, centre, {}, r};
    }

    Color At(Vec2 p) const;
};

}  // namespace atlasgen
