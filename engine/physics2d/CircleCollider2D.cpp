/*
 * Hands the sink one disc centred on the scaled offset.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/ShapeSink.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(ShapeSink& sink, Vec3 scale) const {
    // The abs keeps a mirrored object's radius positive: 0.5 at scale (2, -3) gives 0.5 * 3 = 1.5.
    sink.Circle(Vec3::Scale(Offset(), scale), radius_ * std::max(std::abs(scale.x), std::abs(scale.y)));
}

void CircleCollider2D::VisitShapeFields(FieldVisitor& visitor) {
    visitor("radius", radius_);
}

}  // namespace engine
