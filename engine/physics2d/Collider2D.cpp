/*
 * Keeps a collider's settings and tells the physics world when it comes and goes. Changes touch no
 * Box2D shape here: they raise dirty_, and Box2DScene::FollowCollider rebuilds the fixtures before
 * the next step. world_ is null while the collider is out, so leaving and touch queries do nothing
 * then.
 */
#include "engine/physics2d/Collider2D.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/physics2d/FieldSnapshot.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

constexpr int kLayerCount = 16;

}  // namespace

Collider2D::~Collider2D() {
    // Only reached in the world when the engine skipped OnDisable; nobody hears.
    if (world_) world_->Remove(*this, false);
}

void Collider2D::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    dirty_ = true;
}

void Collider2D::SetOffset(Vec3 offset) {
    offset_ = offset;
    dirty_ = true;
}

void Collider2D::SetLayer(int layer) {
    // Box2DScene shifts 1 by the layer into a 16-bit category, so 16 or more would leave no bit
    // set.
    layer_ = std::clamp(layer, 0, kLayerCount - 1);
    dirty_ = true;
}

void Collider2D::SetMask(int mask) {
    mask_ = mask;
    dirty_ = true;
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    Rigidbody2D* rb = GetComponent<Rigidbody2D>();
    return rb && rb->IsActiveAndEnabled() && rb->Simulated() ? rb : nullptr;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    return world_ && world_->IsTouching(*this, other);
}

void Collider2D::OnEnable() {
    // world_ may still be null here, so the world comes from the engine.
    engine().Service<PhysicsWorld2D>().Refresh(*this);
}

void Collider2D::OnDisable() {
    if (world_) world_->Refresh(*this);
}

void Collider2D::VisitFields(FieldVisitor& visitor) {
    FieldSnapshot before;
    VisitAll(before);
    VisitAll(visitor);
    // Clamped before the second snapshot: a visitor writing 20 over 15 leaves 15 and asks for no
    // rebuild.
    layer_ = std::clamp(layer_, 0, kLayerCount - 1);
    FieldSnapshot after;
    VisitAll(after);
    // State dumps visit every collider; only real changes cost a rebuild.
    if (!after.SameAs(before)) dirty_ = true;
}

void Collider2D::VisitAll(FieldVisitor& visitor) {
    visitor("isTrigger", isTrigger_);
    visitor("offset", offset_);
    visitor("layer", layer_);
    visitor("mask", mask_);
    VisitShapeFields(visitor);
}

}  // namespace engine
