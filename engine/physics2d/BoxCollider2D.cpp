/*
 * Hands the sink one rectangle, its offset and size both multiplied by the object's scale;
 * resizing marks it for rebuilding.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include "engine/physics2d/ShapeSink.h"

namespace engine {

void BoxCollider2D::SetSize(Vec3 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(ShapeSink& sink, Vec3 scale) const {
    sink.Box(Vec3::Scale(Offset(), scale), Vec3::Scale(size_, scale));
}

void BoxCollider2D::VisitShapeFields(FieldVisitor& visitor) {
    visitor("size", size_);
}

}  // namespace engine
