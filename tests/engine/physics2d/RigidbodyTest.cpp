/*
 * Checks how rigid bodies move: under gravity, forces and impulses, through contacts, and when
 * game code moves their objects. Most tests make a crate or a drop, advance whole fixed steps and
 * compare position and velocity with values worked out by hand. Others read the trigger log to see
 * when contacts begin and end. Control passes both ways between body and object: a dynamic body
 * writes its placement to the object, a kinematic one follows it, and setting the object's
 * position moves a dynamic body too.
 */
#include <cmath>

#include "engine/physics2d/Physics2DUnits.h"
#include "engine/tween/Shortcuts.h"
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// The time one call of Steps(1) advances, used to work out the expected speeds and distances.
constexpr float kDt = Clock::kFixedStep;

class RigidbodyTest : public PhysicsTest {
protected:
    // A small crate; dynamic unless told otherwise.
    Rigidbody2D& Crate(Vec3 at, float gravityScale = 1, float mass = 1) {
        // Kept in the fixture because the method returns the body, while tests also need the
        // object's position.
        crate = &Make("crate", "Gun", at);
        // Solid rather than a trigger, so the crate logs contacts just with shapes that are
        // triggers themselves.
        Box(*crate, {20, 20, 0}, false);
        auto& rb = crate->AddComponent<Rigidbody2D>();
        rb.SetGravityScale(gravityScale);
        rb.SetMass(mass);
        return rb;
    }
    GameObject* crate = nullptr;
};

// Box2D integrates velocity before position, so after n steps a body
// starting at rest has fallen g·dt²·n(n+1)/2.
float FallAfter(int steps, float g) {
    // Ten steps of 0.02 s at g -200 give -200 · 0.0004 · 55 = -4.4, where the continuous formula
    // would give -4.
    return g * kDt * kDt * static_cast<float>(steps * (steps + 1)) / 2;
}

class GravityScaleTest : public RigidbodyTest, public ::testing::WithParamInterface<float> {};

TEST_P(GravityScaleTest, ADynamicBodyFallsByItsGravityScale) {
    const float scale = GetParam();
    Rigidbody2D& rb = Crate({0, 1000, 0}, scale);
    Steps(50);
    // The scale multiplies the world's gravity; at scale 0 the body must stay where it is.
    const float g = kDefaultGravityY * scale;
    EXPECT_NEAR(crate->Position().y, 1000 + FallAfter(50, g), 0.5f);
    EXPECT_NEAR(rb.Velocity().y, g * kDt * 50, 0.05f);
    EXPECT_FLOAT_EQ(crate->Position().x, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, GravityScaleTest, ::testing::Values(0.0f, 0.5f, 1.0f, 2.0f));

TEST_F(RigidbodyTest, GravityIsConfigurable) {
    world.SetGravity({0, -200, 0});
    EXPECT_FLOAT_EQ(world.Gravity().y, -200);
    Crate({0, 0, 0});
    Steps(10);
    EXPECT_NEAR(crate->Position().y, FallAfter(10, -200), 0.01f);
}

// A push of 100 and the speed it should give. Force acts over one step, so mass 2 gets 100 · dt /
// 2; Impulse changes the speed at once, so mass 4 gets 100 / 4 = 25.
struct PushCase {
    ForceMode2D mode;
    float mass;
    float speedAfterOneStep;
};

class PushTest : public RigidbodyTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, AddForceMovesTheBodyByItsMass) {
    const auto [mode, mass, speed] = GetParam();
    Rigidbody2D& rb = Crate({0, 0, 0}, 0, mass);
    // One step first, so the push meets a body that is already being simulated. Gravity is off,
    // which leaves the push as the one source of speed.
    Steps(1);
    rb.AddForce({100, 0, 0}, mode);
    Steps(1);
    EXPECT_NEAR(rb.Velocity().x, speed, 1e-3f);
    const float x = crate->Position().x;
    Steps(10);
    // Nothing slows it: it goes on at that speed.
    EXPECT_NEAR(crate->Position().x, x + speed * kDt * 10, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Modes, PushTest,
                         ::testing::Values(PushCase{ForceMode2D::Force, 1, 100 * kDt},
                                           PushCase{ForceMode2D::Force, 2, 50 * kDt},
                                           PushCase{ForceMode2D::Impulse, 1, 100},
                                           PushCase{ForceMode2D::Impulse, 4, 25}));

TEST_F(RigidbodyTest, AForceAddedBeforeTheFirstStepIsApplied) {
    // As the game pushes a dust piece right after creating it.
    Rigidbody2D& rb = Crate({0, 0, 0}, 1);
    rb.AddForce({0, 5000, 0});
    Steps(1);
    // The force and gravity act in the same step. With mass 1 the force equals the acceleration,
    // so the two simply add up.
    EXPECT_NEAR(rb.Velocity().y, (5000 + kDefaultGravityY) * kDt, 1e-2f);
    EXPECT_GT(crate->Position().y, 0);
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsTweenAndTurnsDynamicToFall) {
    Rigidbody2D& rb = Crate({0, 500, 0});
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    rb.AddForce({0, 1000, 0});  // ignored while kinematic
    // The tween ends after half a second; the rest of the run shows that the object then stays
    // put.
    DoMoveX(*crate, 100, 0.5f).SetEase(Ease::Linear);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(crate->Position().x, 100);
    // Neither gravity nor the ignored force has moved the kinematic body.
    EXPECT_FLOAT_EQ(crate->Position().y, 500);

    rb.SetBodyType(RigidbodyType2D::Dynamic);
    rb.AddForce({-50, 50, 0}, ForceMode2D::Impulse);
    RunFor(0.5);
    // The impulse gives mass 1 a speed of 50 to the left, about 25 units in half a second, so 20
    // is passed with some room.
    EXPECT_LT(crate->Position().x, 100 - 20);
    EXPECT_LT(crate->Position().y, 500 - 50);
}

TEST_F(RigidbodyTest, AFallingGunLeavesTheRegisterArea) {
    GameObject& reg = Make("register", "Register", {0, 0, 0});
    Box(reg, {1000, 1000, 0});
    // The gun as an enemy holds it: kinematic, its collider off until it falls.
    GameObject& gun = Make("gun", "Gun", {0, 0, 0});
    gun.SetLocalRotation(30);
    auto& shape = gun.AddComponent<PolygonCollider2D>();
    // The outline is lopsided: its centroid is at (-5, 2.5), not at the object's origin. A force
    // applied at the origin would turn the gun.
    shape.SetPoints({{-30, -5, 0}, {30, -5, 0}, {30, 5, 0}, {-10, 5, 0}, {-10, 15, 0}, {-30, 15, 0}});
    shape.SetEnabled(false);
    auto& rb = gun.AddComponent<Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    RunFor(1.0);
    EXPECT_TRUE(log.empty());

    // Collider and body type both change before the next step, so the gun is first seen as a
    // falling, solid shape.
    shape.SetEnabled(true);
    rb.SetBodyType(RigidbodyType2D::Dynamic);
    rb.AddForce({-50, 50, 0});
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("register.Enter(Gun)", "gun.Enter(Register)"));
    RunFor(2.0);
    // The enter entries were taken above, so the log holds just what the fall added.
    EXPECT_THAT(log, ElementsAre("register.Exit(Gun)", "gun.Exit(Register)"));
    // The area reaches down to y -500, half of its height.
    EXPECT_LT(gun.Position().y, -500);
    EXPECT_NEAR(gun.Rotation(), 30.0f, 1e-3f);  // pushed at its centre: no turn
}

// A drop thrown onto a step: one that may turn rolls on at the speed it had,
// one whose rotation is frozen slides, slows and stops, and does not turn.
struct LandingCase {
    // Whether rotation is frozen, and whether the drop should still be moving after three seconds.
    bool freeze;
    bool rollsOn;
};

class LandingTest : public RigidbodyTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, ADropThrownOntoAStepRollsOnOnlyWhenItMayTurn) {
    const auto [freeze, rollsOn] = GetParam();
    GameObject& step = Make("step", "Steps", {0, 0, 0});
    // Wide enough that a drop at 200 units a second cannot run off the end within the four seconds
    // of the test.
    Edge(step, {{-5000, 0, 0}, {5000, 0, 0}});
    GameObject& drop = Make("drop", "blood", {0, 20, 0});
    drop.AddComponent<CircleCollider2D>().SetRadius(6);
    auto& rb = drop.AddComponent<Rigidbody2D>();
    rb.SetMass(0.004f);
    rb.SetFreezeRotation(freeze);
    rb.SetVelocity({200, 0, 0});
    RunFor(3.0);
    // Noted after three seconds, when a sliding drop has come to rest; the next second tells
    // rolling from standing still.
    const float x = drop.Position().x;
    RunFor(1.0);
    // The drop's radius is 6, so its centre rests 6 above the line.
    EXPECT_NEAR(drop.Position().y, 6, 0.5f);  // on the step, not through it
    if (rollsOn) {
        EXPECT_GT(drop.Position().x - x, 50);
        EXPECT_GT(std::abs(drop.Rotation()), 1);
    } else {
        EXPECT_FLOAT_EQ(drop.Position().x, x);
        EXPECT_FLOAT_EQ(rb.Velocity().x, 0);
        EXPECT_FLOAT_EQ(drop.Rotation(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Freezes, LandingTest, ::testing::Values(LandingCase{false, true}, LandingCase{true, false}));

TEST_F(RigidbodyTest, MovingADynamicBodysObjectPutsTheBodyThere) {
    Rigidbody2D& rb = Crate({0, 0, 0}, 0);
    rb.SetVelocity({100, 0, 0});
    // The velocity can be read back before the first step has run.
    EXPECT_FLOAT_EQ(rb.Velocity().x, 100);
    Steps(10);
    EXPECT_NEAR(crate->Position().x, 20, 1e-3f);
    crate->SetPosition({500, 40, 0});
    Steps(10);
    // Setting the position does not stop the body: it covers another 100 · 0.02 · 10 = 20 units
    // from its new place.
    EXPECT_NEAR(crate->Position().x, 520, 1e-3f);
    EXPECT_NEAR(crate->Position().y, 40, 1e-3f);
}

TEST_F(RigidbodyTest, PlacementIsWrittenBackThroughAMirroredParent) {
    GameObject& flight = engine.CreateObject("flight");
    flight.SetLocalPosition({100, 0, 0});
    flight.SetLocalScale({-1, 1, 1});
    // Local x 30 under a parent at 100 that mirrors x is 100 - 30 = 70 in the world.
    GameObject& grain = Make("grain", "blood", {30, 0, 0}, &flight);
    auto& circle = grain.AddComponent<CircleCollider2D>();
    circle.SetRadius(3);
    auto& rb = grain.AddComponent<Rigidbody2D>();
    rb.SetGravityScale(0);
    rb.SetVelocity({-100, 0, 0});
    Steps(10);
    EXPECT_NEAR(grain.Position().x, 70 - 20, 1e-3f);
    // The velocity is in world terms, so the grain moves from 70 to 50. Its local x is 100 - 50 =
    // 50, growing while the world x falls.
    EXPECT_NEAR(grain.LocalPosition().x, 50, 1e-3f);
}

TEST_F(RigidbodyTest, ADynamicBodyComesToRestOnSolidSteps) {
    GameObject& step = Make("step", "Steps", {0, 0, 0});
    Edge(step, {{-200, 0, 0}, {200, 0, 0}});
    GameObject& grain = Make("grain", "blood", {0, 100, 0});
    auto& circle = grain.AddComponent<CircleCollider2D>();
    circle.SetRadius(5);
    grain.AddComponent<Rigidbody2D>();
    RunFor(2.0);
    // Resting on the line (and Box2D's 1-unit skin around it).
    EXPECT_NEAR(grain.Position().y, 6, 1.0f);
    // The step and the grain are both solid, and a pair without a trigger sends no trigger
    // callbacks.
    EXPECT_TRUE(log.empty());
}

TEST_F(RigidbodyTest, ABodyThatIsNotSimulatedStaysAndTouchesNothing) {
    GameObject& reg = Make("register", "Register", {0, 0, 0});
    Box(reg, {100, 100, 0});
    Rigidbody2D& rb = Crate({0, 0, 0});
    // Switched off before the first step, so the crate neither falls nor enters the area it
    // already lies in.
    rb.SetSimulated(false);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(crate->Position().y, 0);
    EXPECT_TRUE(log.empty());
    rb.SetSimulated(true);
    Steps(1);
    EXPECT_THAT(log, ElementsAre("register.Enter(Gun)", "crate.Enter(Register)"));
    EXPECT_LT(crate->Position().y, 0);
}

TEST_F(RigidbodyTest, RemovingTheBodyLeavesItsCollidersFollowingTheObject) {
    GameObject& reg = Make("register", "Register", {0, 0, 0});
    Box(reg, {100, 100, 0});
    Rigidbody2D& rb = Crate({0, 0, 0}, 0);
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("register.Enter(Gun)", "crate.Enter(Register)"));
    // The reference to the body must not be used after this; the crate and its box live on.
    engine.DestroyImmediate(rb);
    Steps(1);
    // Losing the body must not look like leaving and entering again, as the box has not moved.
    EXPECT_TRUE(log.empty());
    crate->SetPosition({500, 0, 0});
    Steps(1);
    EXPECT_THAT(log, ElementsAre("register.Exit(Gun)", "crate.Exit(Register)"));
}

}  // namespace
}  // namespace engine::test
