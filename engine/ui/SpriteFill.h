#pragma once
#include <vector>

#include "engine/render/Affine2D.h"

namespace engine {

// How much of a sprite is shown.
enum class FillType {
    None,        // the whole sprite
    Horizontal,  // from the left edge (origin 0) or the right (invert)
    Vertical,    // from the bottom edge (origin 0) or the top (invert)
    // A quarter circle about a corner (origin 0 bottom-left, 1 top-left, 2
    // top-right, 3 bottom-right), swept counter-clockwise from the corner's
    // horizontal or vertical edge by amount x 90 degrees; invert sweeps the
    // other way from the other edge. Bottom-left: from the bottom edge upwards.
    Radial90,
    // A full circle about the centre, from the direction of the origin (0
    // down, 1 right, 2 up, 3 left), swept clockwise by amount x 360 degrees;
    // invert sweeps counter-clockwise.
    Radial360,
};

// The visible part of a rectangle as convex polygons (corners counter-clockwise).
std::vector<std::vector<Vec2>> FillPolygons(const Rect& rect, FillType type, float amount, int origin, bool invert);

}  // namespace engine
