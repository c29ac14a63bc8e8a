#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Box2DScene;
class Collider2D;
class Engine;
class Rigidbody2D;
class TriggerContacts;

// The 2D physics of one engine (an engine service: engine.Service<PhysicsWorld2D>(),
// made by the first collider or body that is set up). It runs as a fixed-step
// hook, once per 0.02 s of game time:
//   1. bodies and shapes follow their objects (tweens move them); forces apply
//   2. fast triggers are swept along the way they moved since the last step
//   3. Box2D steps; dynamic bodies write their placement back to their objects
//   4. trigger exits, then trigger enters, are sent (see TriggerContacts)
// Colliders without a dynamic body still get every contact: a trigger rides a
// dynamic, weightless, never-sleeping body of its own, a solid one a
// never-sleeping kinematic body, both put where the object is before each step.
class PhysicsWorld2D {
public:
    explicit PhysicsWorld2D(Engine& engine);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // Units per second squared; (0, -981) at first.
    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);

    // One physics step; the engine calls it from its fixed steps.
    void Step();

    // Whether a trigger pair was touching after the last step (and still is).
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    // Sizes, for state dumps and tests: touching trigger pairs, colliders
    // taking part, Box2D bodies.
    std::size_t TouchingPairCount() const;
    std::size_t ColliderCount() const;
    std::size_t BodyCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    // Puts a collider in or out of the simulation as its state asks.
    void Refresh(Collider2D& collider);
    // Takes a collider out; `notify` sends exits for the contacts it had.
    void Remove(Collider2D& collider, bool notify);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    // A body's type or simulation changed: its object's colliders follow.
    void RefreshColliders(Rigidbody2D& body);
    Vec3 VelocityOf(const Rigidbody2D& body) const;

    Engine& engine_;
    std::unique_ptr<Box2DScene> scene_;
    std::unique_ptr<TriggerContacts> contacts_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
