/*
 * Ties each physics component type to the string that data files name it by; the strings are part
 * of that data format, so renaming one breaks files that use the old name.
 */
#include "engine/physics2d/Physics2DComponents.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterPhysics2DComponents(ComponentRegistry& registry) {
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<CircleCollider2D>("CircleCollider2D");
    registry.Register<EdgeCollider2D>("EdgeCollider2D");
    registry.Register<PolygonCollider2D>("PolygonCollider2D");
    registry.Register<Rigidbody2D>("Rigidbody2D");
}

}  // namespace engine
