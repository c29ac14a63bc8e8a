#pragma once

namespace engine {

class ComponentRegistry;

// Registers the colliders and Rigidbody2D under their class names, so data
// files can name them: BoxCollider2D, CircleCollider2D, EdgeCollider2D,
// PolygonCollider2D, Rigidbody2D.
void RegisterPhysics2DComponents(ComponentRegistry& registry);

}  // namespace engine
