#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;
class ShapeSink;

// A 2D shape that touches other colliders. It takes part while it is enabled
// on an active object (and, with a Rigidbody2D on its object, while that body
// is simulated). A trigger only reports contacts (OnTriggerEnter2D/Exit2D to
// the components of both objects); a solid one also stops dynamic bodies.
// Shapes follow the object's world position, rotation and scale; the Box2D
// side is rebuilt at the next physics step after any change.
//
// Layers: `layer` 0–15 is the collider's own layer and `mask` the bits
// (1 << layer) of the layers it touches; two colliders touch only when each
// one's mask holds the other's layer. Colliders of one object never touch.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    // Reports contacts only, stopping nothing.
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Where the shape sits relative to the object, in local units.
    Vec3 Offset() const { return offset_; }
    void SetOffset(Vec3 offset);
    // The collider's own layer, 0–15 (clamped).
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    // Bits of the layers it touches; -1 (every layer) at first.
    int Mask() const { return mask_; }
    void SetMask(int mask);

    // The Rigidbody2D of this object that carries the collider, if one is set up.
    Rigidbody2D* AttachedRigidbody() const;
    // Part of the simulation right now.
    bool IsSimulated() const { return world_ != nullptr; }
    // Whether the two (a pair with a trigger among them) touched after the last
    // step and still take part.
    bool IsTouching(const Collider2D& other) const;

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    Collider2D() = default;

    // Hands the shapes, scaled by `scale`, to the sink.
    virtual void BuildShapes(ShapeSink& sink, Vec3 scale) const = 0;
    // The fields of the concrete shape.
    virtual void VisitShapeFields(FieldVisitor& visitor) = 0;
    // Asks for the Box2D shapes to be rebuilt at the next step.
    void ShapeChanged() { dirty_ = true; }

private:
    friend class PhysicsWorld2D;
    friend class Box2DScene;
    friend class TriggerContacts;

    // The common fields, then the shape's.
    void VisitAll(FieldVisitor& visitor);

    bool isTrigger_ = false;
    Vec3 offset_;
    int layer_ = 0;
    int mask_ = -1;

    PhysicsWorld2D* world_ = nullptr;  // set while simulated
    std::uint64_t serial_ = 0;         // order of joining the world, 0 when out
    bool dirty_ = true;                // shapes or settings changed since they were built
};

}  // namespace engine
