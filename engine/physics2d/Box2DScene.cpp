#include "engine/physics2d/Box2DScene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/FixtureBuilder.h"
#include "engine/physics2d/Physics2DUnits.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Unity's default; nothing in play slides, so one value serves.
constexpr float kFriction = 0.4f;
// Below this, a body's shapes give it no turning inertia worth keeping.
constexpr float kMinInertia = 1e-9f;
constexpr float kMinMass = 1e-4f;

b2Vec2 Metres(Vec3 v) {
    return {ToMetres(v.x), ToMetres(v.y)};
}
Vec3 Units(b2Vec2 v) {
    return {ToUnits(v.x), ToUnits(v.y), 0};
}
bool SamePlace(Vec3 a, Vec3 b) {
    return a.x == b.x && a.y == b.y;
}

Collider2D* ColliderOf(const b2Fixture* fixture) {
    // Box2D offers the user data of mutable fixtures only.
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// Box2D's mass from the shapes, scaled to the mass asked for: the shapes keep
// deciding the centre and the spread.
void ApplyMass(b2Body& body, float mass) {
    body.ResetMassData();
    b2MassData data;
    body.GetMassData(&data);
    mass = std::isfinite(mass) ? std::max(mass, kMinMass) : 1.0f;
    const float lever = b2Dot(data.center, data.center);
    const float centralInertia = data.I - data.mass * lever;
    data.I = centralInertia > kMinInertia ? centralInertia * (mass / data.mass) + mass * lever : 0.0f;
    data.mass = mass;
    body.SetMassData(&data);
}

}  // namespace

bool Box2DScene::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (!b2ContactFilter::ShouldCollide(a, b)) return false;
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    return ca && cb && &ca->gameObject() != &cb->gameObject();
}

Box2DScene::Box2DScene(Vec3 gravity) : world_(Metres(gravity)) {
    world_.SetContactFilter(&filter_);
}

Box2DScene::~Box2DScene() = default;

Vec3 Box2DScene::Gravity() const {
    return Units(world_.GetGravity());
}

void Box2DScene::SetGravity(Vec3 gravity) {
    world_.SetGravity(Metres(gravity));
}

void Box2DScene::Add(Collider2D& collider) {
    ColliderState state;
    state.collider = &collider;
    colliders_.emplace(collider.serial_, std::move(state));
    collider.dirty_ = true;
}

void Box2DScene::Remove(Collider2D& collider) {
    auto it = colliders_.find(collider.serial_);
    if (it == colliders_.end()) return;
    ClearFixtures(it->second);
    colliders_.erase(it);
}

void Box2DScene::Add(Rigidbody2D& body) {
    RigidbodyState state;
    state.rigidbody = &body;
    bodies_.emplace(body.serial_, std::move(state));
    MarkColliders(body.gameObject());
}

void Box2DScene::Remove(Rigidbody2D& body) {
    auto it = bodies_.find(body.serial_);
    if (it == bodies_.end()) return;
    for (auto& [serial, state] : colliders_) {
        if (state.carrier == Carrier::Rigidbody && state.rigidbodySerial == body.serial_) {
            ClearFixtures(state);
            state.carrier = Carrier::None;
            state.body = nullptr;
            state.rigidbodySerial = 0;
        }
    }
    // Only addresses are compared: the object may be on its way out.
    MarkColliders(body.gameObject());
    bodies_.erase(it);
}

void Box2DScene::MarkColliders(const GameObject& object) {
    for (auto& [serial, state] : colliders_) {
        if (&state.collider->gameObject() == &object) state.collider->dirty_ = true;
    }
}

Box2DScene::RigidbodyState* Box2DScene::FindRigidbody(std::uint64_t serial) {
    auto it = bodies_.find(serial);
    return it == bodies_.end() ? nullptr : &it->second;
}

Box2DScene::BodyPtr Box2DScene::MakeBody(b2BodyType type, const GameObject& object) {
    b2BodyDef def;
    def.type = type;
    def.position = Metres(object.Position());
    def.angle = object.Rotation() * kDegToRad;
    // Bodies sleep after half a second at rest, so a step solves only what
    // moves: most colliders (the stairs, the screens' buttons) stand still for
    // whole levels. Whatever moves one wakes it (see Follow and Rebuild); a
    // sleeping pair keeps its contact as it was, which is right while neither
    // moves. Solids without a Rigidbody2D are static bodies: Box2D joins
    // bodies into one island across kinematic bodies but not across static
    // ones, so drops on one step would otherwise stay awake for each other.
    def.allowSleep = true;
    return BodyPtr(world_.CreateBody(&def), B2BodyDeleter{&world_});
}

void Box2DScene::Follow() {
    for (auto& [serial, state] : bodies_) FollowRigidbody(state);
    for (auto& [serial, state] : colliders_) FollowCollider(state);
    for (auto& [serial, state] : bodies_) ApplyMassAndForces(state);
}

void Box2DScene::FollowRigidbody(RigidbodyState& state) {
    Rigidbody2D& rb = *state.rigidbody;
    const GameObject& object = rb.gameObject();
    const b2BodyType type = rb.IsKinematic() ? b2_kinematicBody : b2_dynamicBody;
    if (!state.body) {
        state.body = MakeBody(type, object);
        state.massDirty = true;
        state.poseWritten = false;
    }
    b2Body& body = *state.body;
    if (body.IsEnabled() != rb.simulated_) {
        body.SetEnabled(rb.simulated_);
        if (rb.simulated_) body.SetAwake(true);
        state.poseWritten = false;
    }
    if (!rb.simulated_) return;
    if (body.GetType() != type) {
        body.SetType(type);
        state.massDirty = true;
        state.poseWritten = false;
        MarkColliders(object);
        if (type == b2_dynamicBody) body.SetLinearVelocity(Metres(rb.velocity_));
    }
    if (rb.dirty_) {
        state.massDirty = true;
        rb.dirty_ = false;
        // Box2D's own mass reset reads the flag; ApplyMass follows before the step.
        if (body.IsFixedRotation() != rb.freezeRotation_) body.SetFixedRotation(rb.freezeRotation_);
    }
    if (body.GetGravityScale() != rb.gravityScale_) {
        body.SetGravityScale(rb.gravityScale_);
        body.SetAwake(true);
    }

    const GameObject::WorldPlacement placement = object.Placement();
    const Vec3 position = placement.position;
    const float rotation = placement.rotation;
    if (type == b2_kinematicBody) {
        const b2Vec2 p = Metres(position);
        const float angle = rotation * kDegToRad;
        if (body.GetPosition() != p || body.GetAngle() != angle) {
            body.SetTransform(p, angle);
            body.SetAwake(true);
        }
        body.SetLinearVelocity(b2Vec2_zero);
        body.SetAngularVelocity(0);
        return;
    }
    // Someone moved the object (or it just became dynamic): the body goes there.
    if (!state.poseWritten || !SamePlace(position, state.writtenPosition) || rotation != state.writtenRotation) {
        body.SetTransform(Metres(position), rotation * kDegToRad);
        body.SetAwake(true);
    }
    if (rb.velocityPending_) {
        body.SetLinearVelocity(Metres(rb.velocity_));
        rb.velocityPending_ = false;
    }
}

void Box2DScene::FollowCollider(ColliderState& state) {
    Collider2D& collider = *state.collider;
    const GameObject& object = collider.gameObject();
    state.moved = false;
    // Most colliders (the stairs, the screens' buttons) stay where they are for
    // whole levels: one look at the stamp instead of a comparison of placements.
    const std::uint64_t stamp = object.PlacementStamp();
    if (stamp == state.followedStamp && !collider.dirty_ && state.carrier != Carrier::None) return;
    const GameObject::WorldPlacement placement = object.Placement();
    if (collider.dirty_ || state.carrier == Carrier::None || !SamePlace(placement.scale, state.builtScale))
        Rebuild(state);
    if (state.carrier != Carrier::Ghost && state.carrier != Carrier::Follower) return;

    b2Body& body = *state.ownBody;
    const b2Vec2 p = Metres(placement.position);
    const float angle = placement.rotation * kDegToRad;
    if (body.GetPosition() != p || body.GetAngle() != angle) {
        if (state.carrier == Carrier::Ghost) {
            state.sweepFrom = body.GetPosition();
            state.moved = true;
        }
        body.SetTransform(p, angle);
        body.SetAwake(true);
        if (state.carrier == Carrier::Follower) WakeAround(state);
    }
    if (state.carrier == Carrier::Ghost) {
        body.SetLinearVelocity(b2Vec2_zero);
        body.SetAngularVelocity(0);
    }
    state.followedStamp = stamp;
}

namespace {

class Waker final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        fixture->GetBody()->SetAwake(true);
        return true;
    }
};

}  // namespace

// A static body is never awake, and Box2D looks at a contact only while one of
// its bodies is: whatever touches a step that moved or was rebuilt, or may
// touch it now, is woken, so that its contacts are looked at in the next step
// as they would be were the step itself awake.
void Box2DScene::WakeAround(const ColliderState& state) {
    for (b2ContactEdge* edge = state.body->GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
    Waker waker;
    for (const b2Fixture* fixture : state.fixtures) {
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
            world_.QueryAABB(&waker, fixture->GetAABB(child));
    }
}

void Box2DScene::Rebuild(ColliderState& state) {
    Collider2D& collider = *state.collider;
    const GameObject& object = collider.gameObject();
    ClearFixtures(state);

    Rigidbody2D* rb = object.GetComponent<Rigidbody2D>();
    RigidbodyState* rbState = rb && rb->world_ ? FindRigidbody(rb->serial_) : nullptr;
    Carrier want = collider.isTrigger_ ? Carrier::Ghost : Carrier::Follower;
    // A kinematic body gets no contacts with other kinematic bodies, so its
    // triggers ride a ghost of their own.
    if (rbState && rbState->body && (!collider.isTrigger_ || !rb->IsKinematic())) want = Carrier::Rigidbody;

    if (want != state.carrier) state.ownBody.reset();
    if (want == Carrier::Rigidbody) {
        state.body = rbState->body.get();
        state.rigidbodySerial = rb->serial_;
        rbState->massDirty = true;
    } else {
        if (!state.ownBody) {
            state.ownBody = MakeBody(want == Carrier::Ghost ? b2_dynamicBody : b2_staticBody, object);
            state.ownBody->SetGravityScale(0);
            state.ownBody->SetFixedRotation(true);
        }
        state.body = state.ownBody.get();
        state.rigidbodySerial = 0;
    }
    state.carrier = want;

    b2FixtureDef settings;
    settings.isSensor = collider.isTrigger_;
    settings.density = collider.isTrigger_ ? 0.0f : 1.0f;
    settings.friction = kFriction;
    settings.filter.categoryBits = static_cast<uint16>(1u << collider.layer_);
    settings.filter.maskBits = static_cast<uint16>(static_cast<unsigned>(collider.mask_) & 0xFFFFu);
    settings.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    const Vec3 scale = object.LossyScale();
    FixtureBuilder builder(*state.body, settings, state.fixtures, object.Name());
    collider.BuildShapes(builder, scale);
    state.builtScale = scale;
    collider.dirty_ = false;
    // New fixtures meet their neighbours only through a body that is awake.
    state.body->SetAwake(true);
    if (state.carrier == Carrier::Follower) WakeAround(state);
}

void Box2DScene::ClearFixtures(ColliderState& state) {
    if (state.body) {
        for (b2Fixture* f : state.fixtures) state.body->DestroyFixture(f);
    }
    state.fixtures.clear();
    if (state.carrier == Carrier::Rigidbody) {
        if (RigidbodyState* rb = FindRigidbody(state.rigidbodySerial)) rb->massDirty = true;
    }
}

void Box2DScene::ApplyMassAndForces(RigidbodyState& state) {
    Rigidbody2D& rb = *state.rigidbody;
    const Vec3 force = std::exchange(rb.pendingForce_, Vec3{});
    const Vec3 impulse = std::exchange(rb.pendingImpulse_, Vec3{});
    if (!state.body || !rb.simulated_ || state.body->GetType() != b2_dynamicBody) return;
    b2Body& body = *state.body;
    if (state.massDirty) {
        ApplyMass(body, rb.mass_);
        body.SetAwake(true);
        state.massDirty = false;
    }
    if (force.x != 0 || force.y != 0) body.ApplyForceToCenter(Metres(force), true);
    if (impulse.x != 0 || impulse.y != 0) body.ApplyLinearImpulseToCenter(Metres(impulse), true);
}

void Box2DScene::Simulate(float seconds) {
    world_.Step(seconds, kVelocityIterations, kPositionIterations);
}

void Box2DScene::WriteBack() {
    for (auto& [serial, state] : bodies_) {
        if (!state.body || !state.body->IsEnabled() || state.body->GetType() != b2_dynamicBody) continue;
        // A sleeping body has not moved, and its object is where the last
        // write put it (Follow wakes a body whose object was moved).
        if (state.poseWritten && !state.body->IsAwake()) continue;
        GameObject& object = state.rigidbody->gameObject();
        const Vec3 p = Units(state.body->GetPosition());
        object.SetPosition({p.x, p.y, object.Position().z});
        object.SetRotation(state.body->GetAngle() * kRadToDeg);
        state.writtenPosition = object.Position();
        state.writtenRotation = object.Rotation();
        state.poseWritten = true;
    }
}

std::vector<ColliderPair> Box2DScene::Touching() const {
    std::vector<ColliderPair> pairs;
    for (const b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        const b2Fixture* a = c->GetFixtureA();
        const b2Fixture* b = c->GetFixtureB();
        if (!a->IsSensor() && !b->IsSensor()) continue;
        pairs.push_back({ColliderOf(a), ColliderOf(b)});
    }
    return pairs;
}

namespace {

// Every fixture whose box meets the query box.
class Candidates final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> found;
};

// Whether shape B, moved from `from` by `translation`, meets shape A on the way.
bool MeetsOnTheWay(const b2Fixture& moving, int32 movingChild, const b2Transform& from, b2Vec2 translation,
                   const b2Fixture& still, int32 stillChild) {
    const b2Transform& at = still.GetBody()->GetTransform();
    if (b2TestOverlap(moving.GetShape(), movingChild, still.GetShape(), stillChild, from, at)) return true;
    b2ShapeCastInput input;
    input.proxyA.Set(still.GetShape(), stillChild);
    input.proxyB.Set(moving.GetShape(), movingChild);
    input.transformA = at;
    input.transformB = from;
    input.translationB = translation;
    b2ShapeCastOutput output;
    return b2ShapeCast(&output, &input);
}

}  // namespace

// Box2D tests overlaps only where bodies stand at each step, so a bullet
// crossing a thin step or a small head between two steps would be missed.
// The other shapes are taken where they stand now.
std::vector<ColliderPair> Box2DScene::Sweep() {
    std::vector<ColliderPair> passed;
    for (auto& [serial, state] : colliders_) {
        if (!state.moved) continue;
        const b2Transform to = state.body->GetTransform();
        const b2Transform from(state.sweepFrom, to.q);
        const b2Vec2 translation = to.p - state.sweepFrom;
        for (b2Fixture* fixture : state.fixtures) {
            const b2Shape& shape = *fixture->GetShape();
            for (int32 child = 0; child < shape.GetChildCount(); ++child) {
                b2AABB start, end, swept;
                shape.ComputeAABB(&start, from, child);
                shape.ComputeAABB(&end, to, child);
                swept.Combine(start, end);
                Candidates query;
                world_.QueryAABB(&query, swept);
                std::sort(query.found.begin(), query.found.end());
                query.found.erase(std::unique(query.found.begin(), query.found.end()), query.found.end());
                for (b2Fixture* other : query.found) {
                    if (other->GetBody() == state.body || !filter_.ShouldCollide(fixture, other)) continue;
                    for (int32 c = 0; c < other->GetShape()->GetChildCount(); ++c) {
                        if (MeetsOnTheWay(*fixture, child, from, translation, *other, c)) {
                            passed.push_back({state.collider, ColliderOf(other)});
                            break;
                        }
                    }
                }
            }
        }
    }
    return passed;
}

Vec3 Box2DScene::VelocityOf(const Rigidbody2D& rb) const {
    if (rb.velocityPending_) return rb.velocity_;
    auto it = bodies_.find(rb.serial_);
    if (it == bodies_.end() || !it->second.body || it->second.body->GetType() != b2_dynamicBody) return rb.velocity_;
    return Units(it->second.body->GetLinearVelocity());
}

}  // namespace engine

// Box2D reads the wall clock (gettimeofday) twice for every part of every step
// and four times for every island it solves, to fill the b2Profile of
// b2World::GetProfile, which nothing here reads; on a virtual machine those
// reads were a sixth of a whole headless run. Box2D comes as a shared library
// that calls its b2Timer through the dynamic linker, so these definitions,
// being part of the program, take the place of its own for every caller (the
// dynamic linker looks in the program first): the profile reads zero and no
// clock is read. A static Box2D (the browser build's) has its own b2Timer in
// the same link, so there the timers stay.
#ifdef TARNWICK_BOX2D_SHARED
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0;
}
#endif
