#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine {

// An upright rectangle (turning with its object) of `size` around `offset`.
class BoxCollider2D final : public Collider2D {
public:
    Vec3 Size() const { return size_; }
    void SetSize(Vec3 size);

protected:
    void BuildShapes(ShapeSink& sink, Vec3 scale) const override;
    void VisitShapeFields(FieldVisitor& visitor) override;

private:
    Vec3 size_{1, 1, 0};
};

}  // namespace engine
