#include "engine/time/Routine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class LifecycleTest : public EngineTest {
protected:
    // The recorders write into the log until they are destroyed.
    ~LifecycleTest() override {
        while (!engine.Roots().empty()) engine.DestroyImmediate(*engine.Roots().back());
    }
    std::vector<std::string> log;
};

// A component that, on its first frame, schedules one of everything that runs later in the frame.
class FrameOrderProbe : public Recorder {
public:
    using Recorder::Recorder;
    void Start() override {
        Recorder::Start();
        Expose("Delayed", [this] { Note("DelayedCall"); });
        Invoke("Delayed", 0);
        StartRoutine(Steps());
        engine().Tweens().Custom(Id(), nullptr, [](float) {}, 0).OnComplete([this] { Note("TweenDone"); });
        engine().Destroy(gameObject());
    }
    Routine Steps() {
        co_await WaitSeconds{0};  // over at once, so it resumes in this frame's step-sequence phase
        Note("StepSequence");
        co_await NextFrame{};
        Note("Never: destroyed before the next frame");
    }
};

TEST_F(LifecycleTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
    GameObject& object = engine.CreateObject("probe");
    object.AddComponent<FrameOrderProbe>(log, "p");
    EXPECT_THAT(log, ElementsAre("p.Awake", "p.OnEnable"));
    log.clear();

    engine.Frame(0.02f);  // exactly one fixed step

    EXPECT_THAT(log, ElementsAre("p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate", "p.DelayedCall",
                                 "p.StepSequence", "p.TweenDone", "p.OnDisable", "p.OnDestroy"));
    Frames(2);
    EXPECT_EQ(engine.Roots().size(), 0u);
}

TEST_F(LifecycleTest, ZeroDelayCallRunsInTheSameFramesDelayedCallPhase) {
    GameObject& object = engine.CreateObject("probe");
    auto& r = object.AddComponent<Recorder>(log, "r");
    r.Expose("Later", [&] { r.Note("Later"); });
    r.Invoke("Later", 0);
    log.clear();
    engine.Frame(0.01f);  // no fixed step
    EXPECT_THAT(log, ElementsAre("r.Start", "r.Update", "r.LateUpdate", "r.Later"));
}

TEST_F(LifecycleTest, ObjectsBuiltInactiveAreSetUpWhenFirstActivated) {
    GameObject& parent = engine.CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = engine.CreateObject("child", &parent);
    child.AddComponent<Recorder>(log, "c");
    Frames(2);
    EXPECT_TRUE(log.empty());

    parent.SetActive(true);
    EXPECT_THAT(log, ElementsAre("c.Awake", "c.OnEnable"));
    log.clear();
    engine.Frame(0.001f);  // too short for a fixed step
    EXPECT_THAT(log, ElementsAre("c.Start", "c.Update", "c.LateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingStopsFrameCallsAndStepSequencesButReactivatingDoesNotRepeatSetUp) {
    GameObject& object = engine.CreateObject("o");
    auto& probe = object.AddComponent<Probe>();
    int steps = 0;
    auto counter = [&steps]() -> Routine {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    };
    probe.StartRoutine(counter());
    Frames(3);
    EXPECT_EQ(probe.updates, 3);
    EXPECT_EQ(steps, 4);

    object.SetActive(false);
    EXPECT_EQ(probe.disables, 1);
    Frames(3);
    EXPECT_EQ(probe.updates, 3);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(engine.Routines().Count(), 0u);

    object.SetActive(true);
    Frames(1);
    EXPECT_EQ(probe.awakes, 1);
    EXPECT_EQ(probe.starts, 1);
    EXPECT_EQ(probe.enables, 2);
    EXPECT_EQ(probe.updates, 4);
    EXPECT_EQ(steps, 4) << "a stopped step sequence stays stopped";
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdatesOnly) {
    GameObject& object = engine.CreateObject("o");
    auto& probe = object.AddComponent<Probe>();
    Frames(1);
    probe.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(probe.updates, 1);
    EXPECT_EQ(probe.disables, 1);
    probe.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(probe.updates, 2);
}

// Destroys a named object from its Update, then checks the object still answers.
class Destroyer : public Component {
public:
    void Update() override {
        if (victim) {
            engine().Destroy(*victim);
            stillThereAfterRequest = victim.IsAlive() && victim->IsDestroyPending();
        }
    }
    Handle<GameObject> victim;
    bool stillThereAfterRequest = false;
};

class Witness : public Component {
public:
    void Update() override { sawVictim = victim.IsAlive(); }
    Handle<GameObject> victim;
    bool sawVictim = false;
};

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrame) {
    GameObject& victim = engine.CreateObject("victim");
    auto& probe = victim.AddComponent<Probe>();
    engine.CreateObject("child", &victim).AddComponent<Probe>();
    auto& destroyer = engine.CreateObject("destroyer").AddComponent<Destroyer>();
    auto& witness = engine.CreateObject("witness").AddComponent<Witness>();
    destroyer.victim = &victim;
    witness.victim = &victim;
    Handle<Probe> probeHandle(&probe);

    engine.Frame(1.0f / 60);

    EXPECT_TRUE(destroyer.stillThereAfterRequest);
    EXPECT_TRUE(witness.sawVictim) << "later components of the same frame still see it";
    EXPECT_FALSE(probeHandle.IsAlive());
    EXPECT_EQ(engine.FindObject("victim"), nullptr);
    EXPECT_EQ(engine.Roots().size(), 2u);
}

TEST_F(LifecycleTest, TimedDestructionFollowsGameTime) {
    GameObject& object = engine.CreateObject("shell");
    Handle<GameObject> h(&object);
    engine.Destroy(object, 0.5f);
    engine.Time().SetTimeScale(0.5f);
    RunFor(0.9);
    EXPECT_TRUE(h.IsAlive()) << "0.45 s of game time";
    RunFor(0.2);
    EXPECT_FALSE(h.IsAlive());
}

TEST_F(LifecycleTest, ApplicationPauseAndQuitReachLiveComponents) {
    struct PauseProbe : Component {
        void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
        std::vector<std::string> seen;
    };
    auto& p = engine.CreateObject("o").AddComponent<PauseProbe>();
    Frames(1);
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    engine.SendApplicationQuit();
    EXPECT_THAT(p.seen, ElementsAre("pause", "resume", "quit"));
}

}  // namespace
}  // namespace engine::test
