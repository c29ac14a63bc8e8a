/*
 * Drives trigger colliders into, through and away from each other and compares the enter and exit
 * lines that both sides write to a shared log. Each test builds its objects with the fixture's
 * helpers, moves them by a tween or by setting a position, and advances time with RunFor or Steps
 * before it reads the result. A move shows in the contacts after a step, so the log is read only
 * after stepping. Tests with several phases read through TakeLog, which also empties the log, so
 * each phase is compared alone. Most comparisons are ordered, which makes the order of the reports
 * part of what is tested.
 */
#include "engine/tween/Shortcuts.h"
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

enum class BulletShape { Box, Circle };

struct TargetCase {
    // Serves three ends: it picks the shape in MakeTarget, becomes the object's tag, and is the
    // text expected in the bullet's log lines.
    const char* tag;
    BulletShape bullet;
};

// The targets a bullet meets in play, each shaped as the game builds it.
class BulletAgainstTargetTest : public PhysicsTest, public ::testing::WithParamInterface<TargetCase> {
protected:
    GameObject& MakeTarget(const std::string& tag) {
        if (tag == "Steps") {
            // A step piece: its riser and its tread, solid.
            GameObject& step = Make("target", tag, {300, 10, 0});
            // The points are relative to the step at (300, 10), so the riser stands at x 280 from
            // y -30 to 10 and the tread lies at y 10. A bullet flying along y 0 therefore meets
            // the riser.
            Edge(step, {{-20, -40, 0}, {-20, 0, 0}, {20, 0, 0}});
            return step;
        }
        GameObject& target = Make("target", tag, {300, 0, 0});
        // A tag other than Head or Body, here Player, falls through to the 40 x 100 box.
        const Vec3 size = tag == "Head" ? Vec3{30, 30, 0} : tag == "Body" ? Vec3{40, 80, 0} : Vec3{40, 100, 0};
        Box(target, size);
        return target;
    }
    GameObject& MakeBullet(BulletShape shape) {
        GameObject& bullet = Make("bullet", "Bullet", {0, 0, 0});
        if (shape == BulletShape::Box) {
            Box(bullet, {20, 6, 0});
        } else {
            auto& circle = bullet.AddComponent<CircleCollider2D>();
            circle.SetRadius(4);
            circle.SetIsTrigger(true);
        }
        return bullet;
    }
};

TEST_P(BulletAgainstTargetTest, ATweenMovedBulletEntersAndLeavesTheTarget) {
    const auto [tag, shape] = GetParam();
    MakeTarget(tag);
    GameObject& bullet = MakeBullet(shape);
    // 2000 units per second, the fastest gun; frames at 60 per second.
    DoMove(bullet, {1000, 0, 0}, 0.5f).SetEase(Ease::Linear);
    // The tween ends after 0.5 seconds at x 1000, far beyond the target at 300, so the run covers
    // the exit as well as the enter.
    RunFor(0.6);
    // A std::string is needed because two C strings cannot be joined with +.
    const std::string t = tag;
    EXPECT_THAT(log, ElementsAre("target.Enter(Bullet)", "bullet.Enter(" + t + ")", "target.Exit(Bullet)",
                                 "bullet.Exit(" + t + ")"));
}

INSTANTIATE_TEST_SUITE_P(
    GameTargets, BulletAgainstTargetTest,
    ::testing::Values(TargetCase{"Head", BulletShape::Box}, TargetCase{"Body", BulletShape::Box},
                      TargetCase{"Steps", BulletShape::Box}, TargetCase{"Player", BulletShape::Box},
                      TargetCase{"Head", BulletShape::Circle}, TargetCase{"Body", BulletShape::Circle},
                      TargetCase{"Steps", BulletShape::Circle}, TargetCase{"Player", BulletShape::Circle}),
    [](const auto& info) {
        // Each tag occurs with both shapes, so the shape is added to keep the test names unique:
        // HeadBox and HeadCircle.
        return std::string(info.param.tag) + (info.param.bullet == BulletShape::Box ? "Box" : "Circle");
    });

TEST_F(PhysicsTest, AFastSmallBulletDoesNotSkipAThinTargetBetweenSteps) {
    GameObject& wall = Make("wall", "Steps", {500, 0, 0});
    // The wall covers only x 499 to 501. Steps of 66.7 units put the bullet near 467 and then 533,
    // where its 4 unit box does not overlap the wall, so the contact has to come from the path
    // between the two steps.
    Box(wall, {2, 200, 0});
    GameObject& bullet = Make("bullet", "Bullet", {0, 0, 0});
    Box(bullet, {4, 4, 0});
    // 67 units between two steps at this speed.
    DoMoveX(bullet, 1000, 0.25f).SetEase(Ease::Linear);
    RunFor(0.3);
    EXPECT_THAT(log,
                ElementsAre("wall.Enter(Bullet)", "bullet.Enter(Steps)", "wall.Exit(Bullet)", "bullet.Exit(Steps)"));
}

TEST_F(PhysicsTest, ABulletThatMissesReportsNothing) {
    GameObject& head = Make("head", "Head", {300, 100, 0});
    // The head's lower edge is at y 85 and the bullet's upper edge at y 3, so the bullet passes
    // under it.
    Box(head, {30, 30, 0});
    GameObject& bullet = Make("bullet", "Bullet", {0, 0, 0});
    Box(bullet, {20, 6, 0});
    DoMoveX(bullet, 1000, 0.5f).SetEase(Ease::Linear);
    RunFor(0.6);
    EXPECT_THAT(log, IsEmpty());
}

// An enemy as the game builds it: head and body side by side under one parent.
class HeadAndBodyTest : public PhysicsTest {
protected:
    void MakeEnemy(bool headFirst) {
        GameObject& enemy = engine.CreateObject("enemy");
        enemy.SetLocalPosition({300, 0, 0});
        // Positions are relative to the enemy at (300, 0): the head covers y 35 to 65 and the body
        // y -30 to 30.
        auto head = [&] { Box(Make("Head", "Head", {0, 50, 0}, &enemy), {30, 30, 0}); };
        auto body = [&] { Box(Make("Body", "Body", {0, 0, 0}, &enemy), {40, 60, 0}); };
        if (headFirst) {
            head();
            body();
        } else {
            body();
            head();
        }
    }
    // A bullet that reaches both in one step.
    GameObject& MakeBullet() {
        GameObject& bullet = Make("bullet", "Bullet", {0, 30, 0});
        Box(bullet, {20, 20, 0});
        // This step runs with the bullet still at x 0, away from the enemy, so the jump below is a
        // move between two steps. The caller runs the step that finds the contacts.
        Steps(1);
        // Here the bullet covers y 20 to 40, which overlaps both the body's top at 30 and the
        // head's bottom at 35.
        bullet.SetPosition({300, 30, 0});
        return bullet;
    }
};

TEST_F(HeadAndBodyTest, BothAreEnteredInOneStepInTheOrderTheyWereEnabled) {
    MakeEnemy(true);
    MakeBullet();
    Steps(1);
    EXPECT_THAT(log,
                ElementsAre("Head.Enter(Bullet)", "bullet.Enter(Head)", "Body.Enter(Bullet)", "bullet.Enter(Body)"));
}

TEST_F(HeadAndBodyTest, TheOrderFollowsEnablingNotTags) {
    // Names, tags and positions stay as in the test above; only the order of creation is swapped,
    // and the expected log swaps with it.
    MakeEnemy(false);
    MakeBullet();
    Steps(1);
    EXPECT_THAT(log,
                ElementsAre("Body.Enter(Bullet)", "bullet.Enter(Body)", "Head.Enter(Bullet)", "bullet.Enter(Head)"));
}

TEST_F(HeadAndBodyTest, ABulletThatClosesItsColliderOnTheFirstHitHearsOnlyThatOne) {
    MakeEnemy(true);
    GameObject& bullet = MakeBullet();
    auto* trigger = bullet.GetComponent<BoxCollider2D>();
    // The collider is switched off from within the report of the first hit, while the body's
    // contact from the same step is still to be told. That contact must then be dropped entirely,
    // with neither enter nor exit, while the head's contact still gets its exit.
    bullet.GetComponent<TriggerLog>()->onEnter = [trigger](Collider2D&) { trigger->SetEnabled(false); };
    Steps(3);
    EXPECT_THAT(log, ElementsAre("Head.Enter(Bullet)", "bullet.Enter(Head)", "Head.Exit(Bullet)", "bullet.Exit(Head)"));
}

TEST_F(PhysicsTest, IsTouchingFollowsTheContacts) {
    GameObject& a = Make("a", "A", {0, 0, 0});
    auto& boxA = Box(a, {20, 20, 0});
    GameObject& b = Make("b", "B", {100, 0, 0});
    auto& boxB = Box(b, {20, 20, 0});
    Steps(1);
    EXPECT_FALSE(boxA.IsTouching(boxB));
    b.SetPosition({10, 0, 0});
    Steps(1);
    EXPECT_TRUE(boxA.IsTouching(boxB));
    // Asked the other way round, the answer is the same, and the two boxes count as one pair.
    EXPECT_TRUE(world.IsTouching(boxB, boxA));
    EXPECT_EQ(world.TouchingPairCount(), 1u);
}

// A collider left alone for a while is not looked at again until its object
// moves; a move of an ancestor, or a new parent, is a move of it too.
TEST_F(PhysicsTest, AColliderThatStoodStillFollowsWhenItsParentMovesOrChanges) {
    GameObject& target = Make("target", "Target", {100, 0, 0});
    Box(target, {20, 20, 0}, false);
    GameObject& holder = Make("holder", "Holder", {0, 0, 0});
    GameObject& other = Make("other", "Other", {0, 300, 0});
    GameObject& sensor = Make("sensor", "Sensor", {0, 0, 0}, &holder);
    auto& trigger = Box(sensor, {20, 20, 0});
    Steps(5);
    EXPECT_TRUE(TakeLog().empty());

    // Only the parent moves; the sensor's local position stays at zero, yet it lands on the target
    // at x 100.
    holder.SetPosition({100, 0, 0});
    Steps(1);
    EXPECT_TRUE(trigger.IsTouching(*target.GetComponent<BoxCollider2D>()));
    EXPECT_THAT(TakeLog(), UnorderedElementsAre("target.Enter(Sensor)", "sensor.Enter(Target)"));

    Steps(5);
    // With false the sensor keeps its local position instead of its world position, so it jumps to
    // the new parent at (0, 300) and leaves the target.
    sensor.SetParent(&other, false);
    Steps(1);
    EXPECT_FALSE(trigger.IsTouching(*target.GetComponent<BoxCollider2D>()));
    EXPECT_THAT(TakeLog(), UnorderedElementsAre("target.Exit(Sensor)", "sensor.Exit(Target)"));
}

// Plain has no Rigidbody2D at all; Weightless is a dynamic body with no gravity, so it rests where
// it is put.
enum class Kind { Plain, Kinematic, Weightless };

struct StillCase {
    Kind a;
    Kind b;
    // Only b varies between trigger and solid; the tests make a a trigger in every case.
    bool bIsTrigger;
};

// Bodies that only follow their objects, or rest, fall asleep after half a
// second; a sleeping pair keeps its contact, and moving either wakes it.
class StandingStillTest : public PhysicsTest, public ::testing::WithParamInterface<StillCase> {
protected:
    GameObject& MakeOne(const std::string& name, Kind kind, bool trigger, Vec3 at) {
        GameObject& o = Make(name, name, at);
        Box(o, {20, 20, 0}, trigger);
        if (kind != Kind::Plain) {
            auto& rb = o.AddComponent<Rigidbody2D>();
            rb.SetBodyType(kind == Kind::Kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
            rb.SetGravityScale(0);
        }
        return o;
    }
};

TEST_P(StandingStillTest, ContactsKeepComingAfterASecondOfStandingStill) {
    const auto [kindA, kindB, bTrigger] = GetParam();
    GameObject& a = MakeOne("a", kindA, true, {0, 0, 0});
    MakeOne("b", kindB, bTrigger, {15, 0, 0});
    // The 20 wide boxes are 15 apart and overlap by 5. Resting for 1.5 seconds outlasts the half
    // second before sleep, and must add neither a second enter nor an exit.
    RunFor(1.5);
    EXPECT_THAT(TakeLog(), ElementsAre("a.Enter(b)", "b.Enter(a)"));

    a.SetPosition({-100, 0, 0});
    RunFor(1.5);
    EXPECT_THAT(TakeLog(), ElementsAre("a.Exit(b)", "b.Exit(a)"));

    // This leaves the centres 10 apart, so the boxes overlap again after both have rested apart.
    a.SetPosition({5, 0, 0});
    Steps(2);
    EXPECT_THAT(TakeLog(), ElementsAre("a.Enter(b)", "b.Enter(a)"));
}

TEST_P(StandingStillTest, MovingTheOtherWhileBothSleepEndsAndStartsTheContact) {
    const auto [kindA, kindB, bTrigger] = GetParam();
    MakeOne("a", kindA, true, {0, 0, 0});
    GameObject& b = MakeOne("b", kindB, bTrigger, {15, 0, 0});
    RunFor(1.5);
    EXPECT_THAT(TakeLog(), ElementsAre("a.Enter(b)", "b.Enter(a)"));

    b.SetPosition({200, 0, 0});
    Steps(2);
    EXPECT_THAT(TakeLog(), ElementsAre("a.Exit(b)", "b.Exit(a)"));
    RunFor(1.5);

    b.SetPosition({10, 5, 0});
    Steps(2);
    EXPECT_THAT(TakeLog(), ElementsAre("a.Enter(b)", "b.Enter(a)"));
}

TEST_P(StandingStillTest, AColliderGrownWhileBothSleepReachesTheOther) {
    const auto [kindA, kindB, bTrigger] = GetParam();
    MakeOne("a", kindA, true, {0, 0, 0});
    GameObject& b = MakeOne("b", kindB, bTrigger, {60, 0, 0});
    RunFor(1.5);
    EXPECT_THAT(TakeLog(), ElementsAre());

    // The boxes had a gap of 40. At 120 wide, b's left edge reaches x 0, inside a's right edge at
    // 10. Neither object moves, so the change of size alone has to wake the pair.
    b.GetComponent<BoxCollider2D>()->SetSize({120, 20, 0});
    Steps(2);
    EXPECT_THAT(TakeLog(), ElementsAre("a.Enter(b)", "b.Enter(a)"));
}

INSTANTIATE_TEST_SUITE_P(
    BodyKinds, StandingStillTest,
    ::testing::Values(StillCase{Kind::Plain, Kind::Plain, true}, StillCase{Kind::Plain, Kind::Plain, false},
                      StillCase{Kind::Kinematic, Kind::Plain, true}, StillCase{Kind::Kinematic, Kind::Kinematic, true},
                      StillCase{Kind::Kinematic, Kind::Kinematic, false},
                      StillCase{Kind::Weightless, Kind::Plain, false}, StillCase{Kind::Plain, Kind::Weightless, true},
                      StillCase{Kind::Weightless, Kind::Weightless, true}));

TEST_F(PhysicsTest, PairsLeavingAndEnteringInOneStepSendExitsFirst) {
    GameObject& left = Make("left", "Left", {0, 0, 0});
    Box(left, {20, 20, 0});
    GameObject& right = Make("right", "Right", {200, 0, 0});
    Box(right, {20, 20, 0});
    GameObject& mover = Make("mover", "Mover", {0, 0, 0});
    Box(mover, {20, 20, 0});
    Steps(1);
    // Drops the enter between left and mover, so the log below holds only what the jump causes.
    TakeLog();
    // One jump ends the contact at x 0 and starts the one at x 200, so both changes fall in the
    // same step.
    mover.SetPosition({200, 0, 0});
    Steps(1);
    EXPECT_THAT(log, ElementsAre("left.Exit(Mover)", "mover.Exit(Left)", "right.Enter(Mover)", "mover.Enter(Right)"));
}

}  // namespace
}  // namespace engine::test
