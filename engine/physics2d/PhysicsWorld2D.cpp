/*
 * Runs the physics step and decides which colliders and bodies take part in it. Box2DScene does
 * the simulating and TriggerContacts tracks touching pairs; this class orders the calls between
 * them. Colliders and bodies draw serials from one shared counter, and on either a non-null world_
 * goes with a non-zero serial_. Both are set before the scene is told of a component and cleared
 * after it has let go.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/physics2d/Box2DScene.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DUnits.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TriggerContacts.h"

namespace engine {

PhysicsWorld2D::PhysicsWorld2D(Engine& engine)
    : engine_(engine),
      scene_(std::make_unique<Box2DScene>(Vec3{0, kDefaultGravityY, 0})),
      contacts_(std::make_unique<TriggerContacts>()) {
    // The hook and the state provider below hold a bare this, so the world must live as long as
    // the engine may call them.
    engine_.AddFixedStepHook([this] { Step(); });
    engine_.AddStateProvider("physics2d", [this] {
        return nlohmann::json{
            {"colliders", ColliderCount()}, {"bodies", BodyCount()}, {"touchingPairs", TouchingPairCount()}};
    });
}

// Defaulted here because unique_ptr needs the complete types to delete them, and the header only
// declares them.
PhysicsWorld2D::~PhysicsWorld2D() = default;

Vec3 PhysicsWorld2D::Gravity() const {
    return scene_->Gravity();
}

void PhysicsWorld2D::SetGravity(Vec3 gravity) {
    scene_->SetGravity(gravity);
}

void PhysicsWorld2D::Step() {
    scene_->Follow();
    // Taken after Follow has applied the objects' moves and before Simulate adds its own; kept
    // apart from Touching because a swept pair may no longer touch.
    const std::vector<ColliderPair> passed = scene_->Sweep();
    scene_->Simulate(Clock::kFixedStep);
    scene_->WriteBack();
    contacts_->Update(scene_->Touching(), passed);
}

bool PhysicsWorld2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
    return contacts_->IsTouching(a, b);
}

std::size_t PhysicsWorld2D::TouchingPairCount() const {
    return contacts_->Count();
}

std::size_t PhysicsWorld2D::ColliderCount() const {
    return scene_->ColliderCount();
}

std::size_t PhysicsWorld2D::BodyCount() const {
    return scene_->BodyCount();
}

void PhysicsWorld2D::Refresh(Collider2D& collider) {
    bool wanted = collider.IsActiveAndEnabled();
    if (wanted) {
        const Rigidbody2D* rb = collider.GetComponent<Rigidbody2D>();
        // Only an active body with simulation off keeps its colliders out; a disabled body does
        // not count.
        if (rb && rb->IsActiveAndEnabled() && !rb->Simulated()) wanted = false;
    }
    if (wanted && !collider.world_) {
        collider.world_ = this;
        // Rejoining gives a new serial, so a collider that leaves and returns sorts behind those
        // already in.
        collider.serial_ = nextSerial_++;
        scene_->Add(collider);
    } else if (!wanted && collider.world_) {
        Remove(collider, true);
    }
}

void PhysicsWorld2D::Remove(Collider2D& collider, bool notify) {
    bool ownSideHears = false;
    if (notify) {
        // An object going inactive or away (with an ancestor) hears nothing more.
        const GameObject& object = collider.gameObject();
        ownSideHears = object.ActiveInHierarchy();
        for (const GameObject* o = &object; o && ownSideHears; o = o->Parent()) ownSideHears = !o->IsDestroyPending();
    }
    // Forget finds the pairs by serial_, so it must run before the serial is zeroed below.
    contacts_->Forget(collider, notify, ownSideHears);
    scene_->Remove(collider);
    collider.world_ = nullptr;
    collider.serial_ = 0;
    // Sent last, so callbacks find the collider already out of the world.
    if (notify) contacts_->Flush();
}

void PhysicsWorld2D::Add(Rigidbody2D& body) {
    if (body.world_) return;
    body.world_ = this;
    body.serial_ = nextSerial_++;
    scene_->Add(body);
    RefreshColliders(body);
}

void PhysicsWorld2D::Remove(Rigidbody2D& body) {
    if (!body.world_) return;
    scene_->Remove(body);
    body.world_ = nullptr;
    body.serial_ = 0;
}

void PhysicsWorld2D::RefreshColliders(Rigidbody2D& body) {
    // Refresh does nothing for a collider that stays in, so a mere change of body type reaches the
    // scene only through this mark.
    scene_->MarkColliders(body.gameObject());
    // Handles: a collider leaving sends exits, and their callbacks may destroy things.
    std::vector<Handle<Collider2D>> colliders;
    for (Collider2D* c : body.gameObject().GetComponents<Collider2D>()) colliders.emplace_back(c);
    for (const auto& c : colliders) {
        if (Collider2D* collider = c.Get()) Refresh(*collider);
    }
}

Vec3 PhysicsWorld2D::VelocityOf(const Rigidbody2D& body) const {
    return scene_->VelocityOf(body);
}

}  // namespace engine
