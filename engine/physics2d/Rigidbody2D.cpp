/*
 * Keeps a body's settings and queued motion in fields the physics world can reach as a friend.
 * Setters work with or without a world: they store the value and leave a mark, and a change of
 * type or simulation also has the world refresh the object's colliders. Enabling joins the world;
 * disabling or destruction leaves it.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->Remove(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // Setting the same type again must not rebuild anything.
    if (type == bodyType_) return;
    bodyType_ = type;
    Changed();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    dirty_ = true;
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    dirty_ = true;
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    dirty_ = true;
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    Changed();
}

Vec3 Rigidbody2D::Velocity() const {
    return world_ ? world_->VelocityOf(*this) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec3 velocity) {
    velocity_ = velocity;
    velocityPending_ = true;
}

// Calls add up until they are taken: two impulses of (0, 100) leave (0, 200) pending.
void Rigidbody2D::AddForce(Vec3 force, ForceMode2D mode) {
    if (mode == ForceMode2D::Impulse) {
        pendingImpulse_ += force;
    } else {
        pendingForce_ += force;
    }
}

void Rigidbody2D::OnEnable() {
    engine().Service<PhysicsWorld2D>().Add(*this);
}

void Rigidbody2D::OnDisable() {
    // Forces asked for while away are not kept.
    pendingForce_ = {};
    pendingImpulse_ = {};
    if (!world_) return;
    // Kept as a reference because world_ is only set while the body is in the world, and the
    // refreshes below come after Remove.
    PhysicsWorld2D& world = *world_;
    world.Remove(*this);
    // The colliders stay, now riding bodies of their own.
    std::vector<Handle<Collider2D>> colliders;
    // Handles, so that a collider destroyed during an earlier refresh is skipped.
    for (Collider2D* c : gameObject().GetComponents<Collider2D>()) colliders.emplace_back(c);
    for (const auto& c : colliders) {
        if (Collider2D* collider = c.Get()) world.Refresh(*collider);
    }
}

void Rigidbody2D::Changed() {
    dirty_ = true;
    if (world_) world_->RefreshColliders(*this);
}

void Rigidbody2D::VisitFields(FieldVisitor& visitor) {
    // The visitor may write the fields, so the old values are kept to compare with.
    const float gravityScale = gravityScale_, mass = mass_;
    const bool freezeRotation = freezeRotation_;
    visitor("bodyType", bodyType_);
    visitor("gravityScale", gravityScale_);
    visitor("mass", mass_);
    visitor("freezeRotation", freezeRotation_);
    visitor("simulated", simulated_);
    // A type or simulation change shows at the next step; the rest costs a mass update.
    if (gravityScale != gravityScale_ || mass != mass_ || freezeRotation != freezeRotation_) dirty_ = true;
}

}  // namespace engine
