/*
 * Hands the sink an open chain, one segment between each point and the next.
 */
#include "engine/physics2d/EdgeCollider2D.h"

#include "engine/physics2d/PointList.h"
#include "engine/physics2d/ShapeSink.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec3> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(ShapeSink& sink, Vec3 scale) const {
    // Starting at 1 means an empty list or a lone point makes no segment.
    for (std::size_t i = 1; i < points_.size(); ++i) {
        // The offset is added before scaling, so it scales too.
        sink.Segment(Vec3::Scale(points_[i - 1] + Offset(), scale), Vec3::Scale(points_[i] + Offset(), scale));
    }
}

void EdgeCollider2D::VisitShapeFields(FieldVisitor& visitor) {
    VisitPointList(visitor, "points", points_);
}

}  // namespace engine
