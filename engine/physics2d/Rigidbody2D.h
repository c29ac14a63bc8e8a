#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld2D;

// How a Rigidbody2D moves. Data files store the number.
enum class RigidbodyType2D {
    Dynamic = 0,    // moved by gravity, forces and collisions; its object follows it
    Kinematic = 1,  // follows its object (tweens move it) and pushes dynamic bodies
};

// How AddForce applies its vector.
enum class ForceMode2D {
    Force = 0,    // mass × units/s², acting over the next physics step
    Impulse = 1,  // mass × units/s, a change of velocity at the next step
};

// A 2D body carrying the colliders of its own object. After each physics step
// a dynamic body writes its position and rotation back to its object; moving a
// dynamic body's object by hand puts the body there. The type may be switched
// at run time (a falling piece becomes dynamic). Values are in layout units.
class Rigidbody2D final : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Mass in kilograms; the shapes only decide where the mass sits.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    // A body whose rotation is frozen slides and comes to rest instead of
    // rolling on: a drop or a chip on a step then sleeps, costing nothing.
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // A body that is not simulated takes no part: its colliders touch nothing.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // Units per second. A kinematic body keeps a set velocity for when it turns dynamic.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    // Applied at the next physics step; ignored while kinematic.
    void AddForce(Vec3 force, ForceMode2D mode = ForceMode2D::Force);

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    friend class PhysicsWorld2D;
    friend class Box2DScene;

    // Tells the world that something it built from this body has changed.
    void Changed();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    float mass_ = 1;
    bool freezeRotation_ = false;
    bool simulated_ = true;

    Vec3 velocity_;
    bool velocityPending_ = false;
    Vec3 pendingForce_;
    Vec3 pendingImpulse_;
    PhysicsWorld2D* world_ = nullptr;  // set while set up in the world
    std::uint64_t serial_ = 0;
    bool dirty_ = true;
};

}  // namespace engine
