/*
 * Pins down when the engine calls components and in what order. Recorder components append lines
 * such as "a.Start" to a shared log, the tests step the engine by frames of chosen length, and the
 * log is then compared with the expected sequence. Frame lengths matter: 0.02 seconds is exactly
 * one fixed step, while shorter first frames run none and leave FixedUpdate out of the log. Other
 * tests count calls on a probe or hold handles to see when objects are really gone.
 */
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
    // A member of the derived fixture, so it is destroyed before the engine in the base. Without
    // the loop in the destructor, recorders still alive would note their last calls into a dead
    // vector.
    std::vector<std::string> log;
};

// A component that, on its first frame, schedules one of everything that runs later in the frame.
class FrameOrderProbe : public Recorder {
public:
    using Recorder::Recorder;
    void Start() override {
        Recorder::Start();
        // Invoke finds its callback by name, so the name has to be exposed before the call is
        // scheduled.
        Expose("Delayed", [this] { Note("DelayedCall"); });
        Invoke("Delayed", 0);
        StartRoutine(Steps());
        // A tween of zero length with an empty setter: the only thing it shows is the moment its
        // completion is reported.
        engine()
            .Tweens()
            .Custom(
                Id(), nullptr, [](float) {}, 0)
            .OnComplete([this] { Note("TweenDone"); });
        // This only asks for destruction. The object lives through the rest of the frame, which is
        // why the later phases still reach it and OnDisable and OnDestroy come last.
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

// Starts that one Start makes due: behind the walk (an older component
// enabled) they wait for the next walk; ahead of it (a new one) they join it.
class StartMaker : public Recorder {
public:
    StartMaker(std::vector<std::string>& log, Component& older) : Recorder(log, "c"), log_(log), older_(older) {}
    void Start() override {
        Recorder::Start();
        // The older component has already been passed by the walk that is calling this Start,
        // while the object created next is added ahead of it.
        older_.SetEnabled(true);
        engine().CreateObject("e").AddComponent<Recorder>(log_, "e");
    }

private:
    std::vector<std::string>& log_;
    Component& older_;
};

// Keeps only the Start lines, in their order, so that updates and other calls do not clutter the
// comparison.
std::vector<std::string> Starts(const std::vector<std::string>& log) {
    std::vector<std::string> starts;
    for (const auto& line : log) {
        if (line.ends_with(".Start")) starts.push_back(line);
    }
    return starts;
}

TEST_F(LifecycleTest, StartsGoInCreationOrderAndWhatAStartMakesDueBehindItWaitsForTheNextWalk) {
    engine.CreateObject("a").AddComponent<Recorder>(log, "a");
    auto& b = engine.CreateObject("b").AddComponent<Recorder>(log, "b");
    b.SetEnabled(false);
    engine.CreateObject("c").AddComponent<StartMaker>(log, b);
    engine.CreateObject("d").AddComponent<Recorder>(log, "d");
    log.clear();

    engine.Frame(0.01f);  // no fixed step: the walk before them, then the one before the updates

    // The first walk starts a, c, d and the newly made e; b, enabled by c behind the walk, is
    // started by the second walk of the same frame.
    EXPECT_THAT(Starts(log), ElementsAre("a.Start", "c.Start", "d.Start", "e.Start", "b.Start"));
}

// Enables its targets, the newer one first, and destroys enough to close up
// the component lists at the end of the frame.
class LateEnabler : public Recorder {
public:
    LateEnabler(std::vector<std::string>& log, std::vector<Component*> targets, std::vector<GameObject*> doomed)
        : Recorder(log, "late"), targets_(std::move(targets)), doomed_(std::move(doomed)) {}
    void LateUpdate() override {
        // Runs once only: the doomed pointers dangle after the first pass and must not be used
        // again.
        if (done_) return;
        done_ = true;
        // Enabled in LateUpdate, after this frame's walks for Start, so their Starts become due in
        // the next frame.
        for (Component* c : targets_) c->SetEnabled(true);
        for (GameObject* o : doomed_) engine().DestroyImmediate(*o);
    }

private:
    std::vector<Component*> targets_;
    std::vector<GameObject*> doomed_;
    bool done_ = false;
};

TEST_F(LifecycleTest, StartsDueWhenTheListsAreClosedUpKeepTheirCreationOrder) {
    std::vector<GameObject*> doomed;
    // The doomed components are created first and so stand before the others; once they are gone,
    // the remaining ones have to move up while two Starts are pending.
    for (int i = 0; i < 8; ++i) {
        GameObject& o = engine.CreateObject("doomed");
        o.AddComponent<Recorder>(log, "x");
        doomed.push_back(&o);
    }
    auto& older = engine.CreateObject("older").AddComponent<Recorder>(log, "older");
    auto& newer = engine.CreateObject("newer").AddComponent<Recorder>(log, "newer");
    older.SetEnabled(false);
    newer.SetEnabled(false);
    // The newer target is listed first, so starting in the order of enabling would give a
    // different result from the expected creation order.
    engine.CreateObject("late").AddComponent<LateEnabler>(log, std::vector<Component*>{&newer, &older}, doomed);
    engine.Frame(0.01f);
    log.clear();

    engine.Frame(0.01f);

    EXPECT_THAT(Starts(log), ElementsAre("older.Start", "newer.Start"));
}

TEST_F(LifecycleTest, ZeroDelayCallRunsInTheSameFramesDelayedCallPhase) {
    GameObject& object = engine.CreateObject("probe");
    auto& r = object.AddComponent<Recorder>(log, "r");
    r.Expose("Later", [&] { r.Note("Later"); });
    // Scheduled before the component has had its Start, yet the call still waits for its own
    // phase, after LateUpdate.
    r.Invoke("Later", 0);
    log.clear();
    engine.Frame(0.01f);  // no fixed step
    EXPECT_THAT(log, ElementsAre("r.Start", "r.Update", "r.LateUpdate", "r.Later"));
}

TEST_F(LifecycleTest, ObjectsBuiltInactiveAreSetUpWhenFirstActivated) {
    GameObject& parent = engine.CreateObject("parent");
    // Below an inactive parent the child's component gets no Awake or OnEnable when it is added;
    // both wait for the activation.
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
    // The coroutine reaches its captured reference through the lambda object, so the lambda is
    // kept in a local variable and not called as a temporary.
    auto counter = [&steps]() -> Routine {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    };
    probe.StartRoutine(counter());
    Frames(3);
    EXPECT_EQ(probe.updates, 3);
    // Starting the routine runs it up to its first wait, which counts 1; three frames then bring
    // it to 4.
    EXPECT_EQ(steps, 4);

    object.SetActive(false);
    EXPECT_EQ(probe.disables, 1);
    Frames(3);
    EXPECT_EQ(probe.updates, 3);
    EXPECT_EQ(steps, 4);
    // The routine is dropped on deactivation and not just paused, so there is nothing left to
    // resume later.
    EXPECT_EQ(engine.Routines().Count(), 0u);

    object.SetActive(true);
    Frames(1);
    EXPECT_EQ(probe.awakes, 1);
    EXPECT_EQ(probe.starts, 1);
    // Once when the component was added and once on reactivation, while Awake and Start stay at
    // one.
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
    // Still the one update from before the component was disabled; the two frames since added
    // none.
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
            // Asked right after the request: the object must still be reachable and already be
            // marked for destruction.
            stillThereAfterRequest = victim.IsAlive() && victim->IsDestroyPending();
        }
    }
    Handle<GameObject> victim;
    bool stillThereAfterRequest = false;
};

class Witness : public Component {
public:
    void Update() override { sawVictim = victim.IsAlive(); }
    // A handle can be asked whether its object still lives after the object is gone, which a plain
    // pointer could not answer.
    Handle<GameObject> victim;
    bool sawVictim = false;
};

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrame) {
    GameObject& victim = engine.CreateObject("victim");
    auto& probe = victim.AddComponent<Probe>();
    engine.CreateObject("child", &victim).AddComponent<Probe>();
    auto& destroyer = engine.CreateObject("destroyer").AddComponent<Destroyer>();
    // Created after the destroyer, so its Update comes later in the same frame, when destruction
    // has already been requested.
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
    // 0.9 seconds at half speed are 0.45 of game time, short of the 0.5 asked for; another 0.2
    // bring it to 0.55.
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
    // One frame first, so that the component is set up and started before the messages are sent.
    Frames(1);
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    engine.SendApplicationQuit();
    EXPECT_THAT(p.seen, ElementsAre("pause", "resume", "quit"));
}

}  // namespace
}  // namespace engine::test
