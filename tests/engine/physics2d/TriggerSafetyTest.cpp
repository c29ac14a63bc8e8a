/*
 * Checks that trigger callbacks stay correct when colliders, bodies or whole objects are switched
 * off or destroyed, before a contact, during it or from inside a callback. Enters found in one
 * step are delivered one after another, so a callback can change what the later ones still apply
 * to. The expected logs spell out who still hears what: an object that is destroyed or inactive
 * hears nothing more, while its partner usually gets the exit. The last tests cover components
 * that throw or are disabled.
 */
#include "engine/core/Log.h"
#include "engine/tween/Shortcuts.h"
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Four ways to take the same head out of the contacts; each must silence it and be undone in full.
enum class Off { ComponentDisabled, ObjectInactive, ParentInactive, BodyNotSimulated };

class DisabledColliderTest : public PhysicsTest, public ::testing::WithParamInterface<Off> {
protected:
    // Needs target to be set, and the target to have both a BoxCollider2D and a Rigidbody2D, since
    // the parameter decides which of them is used.
    void SetOff(bool off) {
        switch (GetParam()) {
            case Off::ComponentDisabled:
                target->GetComponent<BoxCollider2D>()->SetEnabled(!off);
                break;
            case Off::ObjectInactive:
                target->SetActive(!off);
                break;
            case Off::ParentInactive:
                parent->SetActive(!off);
                break;
            case Off::BodyNotSimulated:
                target->GetComponent<Rigidbody2D>()->SetSimulated(!off);
                break;
        }
    }
    void FireThrough() {
        GameObject& bullet = Make("bullet", "Bullet", {0, 0, 0});
        Box(bullet, {20, 6, 0});
        // The bullet passes x = 300 halfway and is destroyed at 600, well clear of the head, so
        // its end adds no lines. The run lasts 0.1 s longer than the tween, so the next shot
        // starts without the old bullet.
        DoMoveX(bullet, 600, 0.3f).SetEase(Ease::Linear).OnComplete([this, &bullet] { engine.Destroy(bullet); });
        RunFor(0.4);
    }

    GameObject* parent = &engine.CreateObject("enemy");
    GameObject* target = nullptr;
};

TEST_P(DisabledColliderTest, ReportsNothingUntilSwitchedBackOn) {
    target = &Make("head", "Head", {300, 0, 0}, parent);
    Box(*target, {30, 30, 0});
    // Added for every parameter, so the cases differ only in the switch. Being kinematic, the head
    // does not fall out of the line of fire.
    auto& rb = target->AddComponent<Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    SetOff(true);
    FireThrough();
    EXPECT_THAT(TakeLog(), IsEmpty());

    // The log was just emptied and no bullet is left near the head, so the lines below must come
    // from the second shot alone.
    SetOff(false);
    FireThrough();
    EXPECT_THAT(TakeLog(),
                ElementsAre("head.Enter(Bullet)", "bullet.Enter(Head)", "head.Exit(Bullet)", "bullet.Exit(Head)"));
}

INSTANTIATE_TEST_SUITE_P(Ways, DisabledColliderTest,
                         ::testing::Values(Off::ComponentDisabled, Off::ObjectInactive, Off::ParentInactive,
                                           Off::BodyNotSimulated));

enum class Leave {
    DisableCollider,
    DeactivateObject,
    DestroyObjectNow,
    DestroyObjectAtFrameEnd,
    DestroyCollider,
    StopSimulating
};

// Pairs a way of leaving with the full log it should leave behind, order included.
struct LeaveCase {
    Leave how;
    std::vector<std::string> expected;
};

class LeavingWhileTouchingTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingWhileTouchingTest, TheOtherSideHearsTheExit) {
    const auto& [how, expected] = GetParam();
    GameObject& head = Make("head", "Head", {0, 0, 0});
    auto& box = Box(head, {30, 30, 0});
    auto& rb = head.AddComponent<Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    GameObject& bullet = Make("bullet", "Bullet", {5, 0, 0});
    Box(bullet, {20, 6, 0});
    Steps(2);
    EXPECT_THAT(TakeLog(), ElementsAre("head.Enter(Bullet)", "bullet.Enter(Head)"));

    switch (how) {
        case Leave::DisableCollider:
            box.SetEnabled(false);
            break;
        case Leave::DeactivateObject:
            head.SetActive(false);
            break;
        case Leave::DestroyObjectNow:
            engine.DestroyImmediate(head);
            break;
        case Leave::DestroyObjectAtFrameEnd:
            engine.Destroy(head);
            break;
        case Leave::DestroyCollider:
            engine.DestroyImmediate(box);
            break;
        case Leave::StopSimulating:
            rb.SetSimulated(false);
            break;
    }
    // Several steps give a destroy at frame end time to happen, and would also show an exit sent
    // twice.
    Steps(3);
    EXPECT_THAT(log, ElementsAreArray(expected));
}

// The head hears its own exit only where the object itself lives on and is active, that is, when
// just its collider or body is taken away. When the object is deactivated or destroyed, only the
// bullet is told.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingWhileTouchingTest,
    ::testing::Values(LeaveCase{Leave::DisableCollider, {"head.Exit(Bullet)", "bullet.Exit(Head)"}},
                      LeaveCase{Leave::DeactivateObject, {"bullet.Exit(Head)"}},
                      LeaveCase{Leave::DestroyObjectNow, {"bullet.Exit(Head)"}},
                      LeaveCase{Leave::DestroyObjectAtFrameEnd, {"bullet.Exit(Head)"}},
                      LeaveCase{Leave::DestroyCollider, {"head.Exit(Bullet)", "bullet.Exit(Head)"}},
                      LeaveCase{Leave::StopSimulating, {"head.Exit(Bullet)", "bullet.Exit(Head)"}}));

TEST_F(PhysicsTest, AChildOfADestroyedObjectHearsNothingMore) {
    GameObject& enemy = engine.CreateObject("enemy");
    GameObject& head = Make("head", "Head", {0, 0, 0}, &enemy);
    Box(head, {30, 30, 0});
    GameObject& bullet = Make("bullet", "Bullet", {5, 0, 0});
    Box(bullet, {20, 6, 0});
    Steps(1);
    TakeLog();
    // No step runs before the check, so the exit must be sent during the destroy itself. The head
    // goes with its parent, so only the bullet's line appears.
    engine.DestroyImmediate(enemy);
    EXPECT_THAT(log, ElementsAre("bullet.Exit(Head)"));
}

enum class Act {
    DestroyOtherNow,
    DestroyOtherAtFrameEnd,
    DestroySelfNow,
    DestroySelfAtFrameEnd,
    DisableOtherCollider,
    DeactivateOther,
};

// One reaction and the full log it should lead to. The enemy's head is made before its body, so
// the head's enter comes first and the reaction to it can affect the body's.
struct ActCase {
    Act act;
    std::vector<std::string> expected;
};

// The bullet reacts to each enter; head and body are entered in the same step.
class CallbackThatDestroysTest : public PhysicsTest, public ::testing::WithParamInterface<ActCase> {};

TEST_P(CallbackThatDestroysTest, IsSafeAndLaterCallbacksSkipWhatIsGone) {
    const auto& [act, expected] = GetParam();
    GameObject& enemy = engine.CreateObject("enemy");
    enemy.SetLocalPosition({300, 0, 0});
    Box(Make("Head", "Head", {0, 50, 0}, &enemy), {30, 30, 0});
    Box(Make("Body", "Body", {0, 0, 0}, &enemy), {40, 60, 0});
    GameObject& bullet = Make("bullet", "Bullet", {0, 30, 0});
    Box(bullet, {20, 20, 0});
    Engine& e = engine;
    // Runs once for each enter the bullet hears, so up to twice in the same step: first with the
    // head, then with the body as the other side.
    bullet.GetComponent<TriggerLog>()->onEnter = [act, &e, self = &bullet](Collider2D& other) {
        GameObject& o = other.gameObject();
        switch (act) {
            case Act::DestroyOtherNow:
                e.DestroyImmediate(o);
                break;
            case Act::DestroyOtherAtFrameEnd:
                e.Destroy(o);
                break;
            case Act::DestroySelfNow:
                e.DestroyImmediate(*self);
                break;
            case Act::DestroySelfAtFrameEnd:
                // Reached for the head and again for the body, as the bullet lives on until the
                // frame ends. Asking twice must still give each of them just one exit.
                e.Destroy(*self);
                break;
            case Act::DisableOtherCollider:
                other.SetEnabled(false);
                break;
            case Act::DeactivateOther:
                o.SetActive(false);
                break;
        }
    };
    // The first step has the bullet far from the enemy; the jump after it brings head and body
    // into contact in one step.
    Steps(1);
    bullet.SetPosition({300, 30, 0});
    Steps(3);
    EXPECT_THAT(log, ElementsAreArray(expected));
}

// What matters is whether the object is still there when its turn comes. A destroy at frame end
// lets all four enters through and sends exits only to the survivors. Disabling a collider leaves
// both objects alive, so both sides hear the exit.
INSTANTIATE_TEST_SUITE_P(
    Acts, CallbackThatDestroysTest,
    ::testing::Values(
        // The exits would name colliders that are gone: skipped.
        ActCase{Act::DestroyOtherNow,
                {"Head.Enter(Bullet)", "bullet.Enter(Head)", "Body.Enter(Bullet)", "bullet.Enter(Body)"}},
        ActCase{Act::DestroyOtherAtFrameEnd,
                {"Head.Enter(Bullet)", "bullet.Enter(Head)", "Body.Enter(Bullet)", "bullet.Enter(Body)",
                 "bullet.Exit(Head)", "bullet.Exit(Body)"}},
        // Gone before the body's turn: its pair is dropped.
        ActCase{Act::DestroySelfNow, {"Head.Enter(Bullet)", "bullet.Enter(Head)"}},
        ActCase{Act::DestroySelfAtFrameEnd,
                {"Head.Enter(Bullet)", "bullet.Enter(Head)", "Body.Enter(Bullet)", "bullet.Enter(Body)",
                 "Head.Exit(Bullet)", "Body.Exit(Bullet)"}},
        // Exits caused by a callback wait behind the enters already queued.
        ActCase{Act::DisableOtherCollider,
                {"Head.Enter(Bullet)", "bullet.Enter(Head)", "Body.Enter(Bullet)", "bullet.Enter(Body)",
                 "Head.Exit(Bullet)", "bullet.Exit(Head)", "Body.Exit(Bullet)", "bullet.Exit(Body)"}},
        ActCase{Act::DeactivateOther,
                {"Head.Enter(Bullet)", "bullet.Enter(Head)", "Body.Enter(Bullet)", "bullet.Enter(Body)",
                 "bullet.Exit(Head)", "bullet.Exit(Body)"}}));

TEST_F(PhysicsTest, ACallbackThatDisablesTheOtherSideFirstKeepsItFromHearingTheEnter) {
    GameObject& head = Make("head", "Head", {0, 0, 0});
    Box(head, {30, 30, 0});
    GameObject& bullet = Make("bullet", "Bullet", {5, 0, 0});
    auto& bulletBox = Box(bullet, {20, 6, 0});
    // The head is older, so it hears the enter first and switches the bullet's collider off before
    // the bullet's turn. The bullet never hears the enter, so it gets no exit; the head heard it
    // and does.
    head.GetComponent<TriggerLog>()->onEnter = [&bulletBox](Collider2D&) { bulletBox.SetEnabled(false); };
    Steps(2);
    EXPECT_THAT(log, ElementsAre("head.Enter(Bullet)", "head.Exit(Bullet)"));
}

// Throws from its enter callback.
class Faulty : public Component {
public:
    void OnTriggerEnter2D(Collider2D&) override { throw std::runtime_error("boom"); }
};

TEST_F(PhysicsTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    std::vector<std::string> errors;
    // Only error lines are kept, so other log output during the test cannot change the count
    // below.
    ScopedLogSink sink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    GameObject& head = Make("head", "Head", {0, 0, 0});
    head.AddComponent<Faulty>();
    // Make has already added one TriggerLog, so the faulty component sits between two of them.
    // Both must write their line, which is why the head's enter is expected twice.
    head.AddComponent<TriggerLog>(log);
    Box(head, {30, 30, 0});
    GameObject& bullet = Make("bullet", "Bullet", {5, 0, 0});
    Box(bullet, {20, 6, 0});
    Steps(1);
    EXPECT_THAT(log, ElementsAre("head.Enter(Bullet)", "head.Enter(Bullet)", "bullet.Enter(Head)"));
    // An ASSERT stops the test here if the list is empty; the next line reads its first element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Faulty.OnTriggerEnter2D failed: boom"));
}

TEST_F(PhysicsTest, DisabledComponentsOfTheObjectAreNotCalled) {
    GameObject& head = Make("head", "Head", {0, 0, 0});
    // Only the listener is switched off; the head's collider stays on, so the contact still
    // happens and the bullet is told.
    head.GetComponent<TriggerLog>()->SetEnabled(false);
    Box(head, {30, 30, 0});
    GameObject& bullet = Make("bullet", "Bullet", {5, 0, 0});
    Box(bullet, {20, 6, 0});
    Steps(1);
    EXPECT_THAT(log, ElementsAre("bullet.Enter(Head)"));
}

}  // namespace
}  // namespace engine::test
