#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Receives a collider's shapes in layout units, relative to its object's
// origin and already multiplied by the object's world scale (z is ignored).
class ShapeSink {
public:
    virtual ~ShapeSink() = default;

    virtual void Box(Vec3 center, Vec3 size) = 0;
    virtual void Circle(Vec3 center, float radius) = 0;
    virtual void Segment(Vec3 from, Vec3 to) = 0;
    // A closed outline in either winding, convex or not.
    virtual void Polygon(const std::vector<Vec3>& outline) = 0;
};

}  // namespace engine
