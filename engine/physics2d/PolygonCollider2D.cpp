/*
 * Keeps the outline and hands it to a ShapeSink with the offset added before scaling, so the
 * offset scales too: x 1, offset 2 and scale 3 give 9.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/physics2d/PointList.h"
#include "engine/physics2d/ShapeSink.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vec3> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(ShapeSink& sink, Vec3 scale) const {
    if (points_.empty()) return;
    std::vector<Vec3> outline;
    outline.reserve(points_.size());
    for (const Vec3& p : points_) outline.push_back(Vec3::Scale(p + Offset(), scale));
    sink.Polygon(outline);
}

void PolygonCollider2D::VisitShapeFields(FieldVisitor& visitor) {
    VisitPointList(visitor, "points", points_);
}

}  // namespace engine
