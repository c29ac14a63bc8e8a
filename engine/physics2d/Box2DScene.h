#pragma once
// Engine-internal: only the physics module's sources include Box2D.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics2d/SerialMap.h"
#include "engine/physics2d/TriggerContacts.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// Gives a body back to its world.
struct B2BodyDeleter {
    b2World* world = nullptr;
    void operator()(b2Body* body) const {
        if (body) world->DestroyBody(body);
    }
};

// The Box2D side of a PhysicsWorld2D: the bodies and fixtures made from the
// colliders and rigid bodies that take part, kept where their objects are.
// Nothing here calls game code.
class Box2DScene {
public:
    explicit Box2DScene(Vec3 gravity);
    ~Box2DScene();
    Box2DScene(const Box2DScene&) = delete;
    Box2DScene& operator=(const Box2DScene&) = delete;

    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);

    // Colliders and bodies joining and leaving; they carry their serials.
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    // The colliders of the object are rebuilt at the next step.
    void MarkColliders(const GameObject& object);

    // Before a step: bodies and shapes follow their objects; forces apply.
    void Follow();
    // What each trigger that moved since the last step touched on its way.
    std::vector<ColliderPair> Sweep();
    void Simulate(float seconds);
    // After a step: dynamic bodies put their objects where they are.
    void WriteBack();
    // Pairs with a trigger among them that touch now.
    std::vector<ColliderPair> Touching() const;

    Vec3 VelocityOf(const Rigidbody2D& body) const;
    std::size_t ColliderCount() const { return colliders_.size(); }
    std::size_t BodyCount() const { return static_cast<std::size_t>(world_.GetBodyCount()); }

private:
    // Keeps colliders of one object apart; otherwise Box2D's layer rule.
    class Filter final : public b2ContactFilter {
    public:
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    };
    using BodyPtr = std::unique_ptr<b2Body, B2BodyDeleter>;

    // What a collider's fixtures ride on.
    enum class Carrier {
        None,       // not built yet
        Ghost,      // its own dynamic, weightless body (triggers)
        Follower,   // its own static body (solids)
        Rigidbody,  // its object's Rigidbody2D
    };
    struct ColliderState {
        Collider2D* collider = nullptr;
        Carrier carrier = Carrier::None;
        BodyPtr ownBody;
        b2Body* body = nullptr;
        std::uint64_t rigidbodySerial = 0;
        std::vector<b2Fixture*> fixtures;
        Vec3 builtScale;
        b2Vec2 sweepFrom{0, 0};  // where a ghost was before this step's move
        bool moved = false;
        // The object's placement stamp when its body was last put in place;
        // nothing else moves a ghost or a follower.
        std::uint64_t followedStamp = UINT64_MAX;
    };
    struct RigidbodyState {
        Rigidbody2D* rigidbody = nullptr;
        BodyPtr body;
        Vec3 writtenPosition;  // as the object reported it after the last write-back
        float writtenRotation = 0;
        bool poseWritten = false;
        bool massDirty = true;
    };

    void FollowRigidbody(RigidbodyState& state);
    void FollowCollider(ColliderState& state);
    void Rebuild(ColliderState& state);
    void WakeAround(const ColliderState& state);
    void ClearFixtures(ColliderState& state);
    void ApplyMassAndForces(RigidbodyState& state);
    BodyPtr MakeBody(b2BodyType type, const GameObject& object);
    RigidbodyState* FindRigidbody(std::uint64_t serial);

    Filter filter_;
    b2World world_;
    SerialMap<ColliderState> colliders_;
    SerialMap<RigidbodyState> bodies_;
};

}  // namespace engine
