#pragma once
#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine {

// A closed outline through `points` (local units, plus `offset`), convex or
// not. In data files the points are a flat list: [x0, y0, x1, y1, ...].
class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vec3>& Points() const { return points_; }
    void SetPoints(std::vector<Vec3> points);

protected:
    void BuildShapes(ShapeSink& sink, Vec3 scale) const override;
    void VisitShapeFields(FieldVisitor& visitor) override;

private:
    std::vector<Vec3> points_;
};

}  // namespace engine
