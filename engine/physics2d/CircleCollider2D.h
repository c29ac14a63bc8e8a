#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine {

// A disc of `radius` around `offset`; a stretched object scales it by its
// larger scale.
class CircleCollider2D final : public Collider2D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(ShapeSink& sink, Vec3 scale) const override;
    void VisitShapeFields(FieldVisitor& visitor) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
