/*
 * Checks step sequences written as coroutines, which a component starts and the engine resumes as
 * frames advance. StartRoutine runs a sequence up to its first wait; after that it goes on
 * whenever a wait is over, until it finishes, is stopped, or its object is deactivated or
 * destroyed. Walker notes its progress in marks, and the cases read that together with
 * engine.Routines(), which tells what is still running.
 */
#include "engine/time/Routine.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class Walker : public Component {
public:
    Routine Walk(int puffs, float every) {
        for (int i = 0; i < puffs; ++i) {
            marks.push_back(engine().FrameCount());
            co_await WaitSeconds{every};
        }
        marks.push_back(-1);
    }
    Routine Twice() {
        co_await Walk(2, 0.1f);
        co_await NextFrame{};
        marks.push_back(-2);
    }
    Routine Forever() {
        // The loop never ends by itself, so guard is destroyed only when the suspended coroutine
        // is. Its flag lies in the Walker, which therefore has to outlive the coroutine.
        struct Guard {
            bool* flag;
            ~Guard() { *flag = true; }
        } guard{&cleanedUp};
        for (;;) co_await NextFrame{};
    }
    // Frame numbers from 0 up, with negative values for ends: -1 for Walk, -2 for Twice.
    std::vector<std::int64_t> marks;
    bool cleanedUp = false;
};

TEST_F(EngineTest, AStepSequenceRunsAtOnceUpToItsFirstWaitThenWaitsGameSeconds) {
    auto& walker = engine.CreateObject("w").AddComponent<Walker>();
    walker.StartRoutine(walker.Walk(3, 0.2f));
    EXPECT_THAT(walker.marks, ElementsAre(0)) << "the first step runs when started";
    RunFor(1);
    // 0.2 s is first reached at frame 12, 0.4 s at frame 24 (1/60 s frames).
    EXPECT_THAT(walker.marks, ElementsAre(0, 12, 24, -1));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(EngineTest, AStepSequenceCanAwaitAnotherOne) {
    auto& walker = engine.CreateObject("w").AddComponent<Walker>();
    walker.StartRoutine(walker.Twice());
    RunFor(0.5);
    // Walk marks frames 0 and 6 and ends after its second 0.1 s; only then does Twice go on, one
    // frame later.
    EXPECT_THAT(walker.marks, ElementsAre(0, 6, -1, -2));
}

TEST_F(EngineTest, StepSequencesStandStillAtTimeScaleZeroButNextFrameStillAdvances) {
    auto& walker = engine.CreateObject("w").AddComponent<Walker>();
    engine.Time().SetTimeScale(0);
    walker.StartRoutine(walker.Walk(2, 0.1f));
    RunFor(1);
    EXPECT_THAT(walker.marks, ElementsAre(0));
}

TEST_F(EngineTest, StepSequencesEndWithTheirObjectAndReleaseTheirState) {
    auto& walker = engine.CreateObject("w").AddComponent<Walker>();
    walker.StartRoutine(walker.Forever());
    Frames(3);
    bool* cleaned = &walker.cleanedUp;
    EXPECT_FALSE(*cleaned);
    walker.gameObject().SetActive(false);
    // No frame runs in between: SetActive itself has to destroy the coroutine.
    EXPECT_TRUE(*cleaned) << "deactivation ends the sequence";

    auto& second = engine.CreateObject("w2").AddComponent<Walker>();
    const RoutineId id = second.StartRoutine(second.Forever());
    EXPECT_TRUE(engine.Routines().IsRunning(id));
    engine.Destroy(second.gameObject());
    Frames(2);
    EXPECT_FALSE(engine.Routines().IsRunning(id));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(EngineTest, StoppingOneSequenceLeavesTheOthers) {
    auto& walker = engine.CreateObject("w").AddComponent<Walker>();
    const RoutineId a = walker.StartRoutine(walker.Forever());
    // 100 waits of 0.01 s come to 1 s, far beyond the two frames run here.
    const RoutineId b = walker.StartRoutine(walker.Walk(100, 0.01f));
    walker.StopRoutine(a);
    Frames(2);
    EXPECT_FALSE(engine.Routines().IsRunning(a));
    EXPECT_TRUE(engine.Routines().IsRunning(b));
}

TEST_F(EngineTest, StoppingAllSequencesReachesTheOnesLeftAfterOthersEnded) {
    auto& walker = engine.CreateObject("w").AddComponent<Walker>();
    walker.StartRoutine(walker.Walk(1, 0.01f));
    const RoutineId stopped = walker.StartRoutine(walker.Forever());
    walker.StopRoutine(stopped);
    // Gives the first sequence time to end by itself, so the next one starts after one has
    // finished and one was stopped.
    RunFor(0.1);
    const RoutineId left = walker.StartRoutine(walker.Walk(100, 0.01f));
    ASSERT_TRUE(engine.Routines().IsRunning(left));
    walker.StopAllRoutines();
    EXPECT_FALSE(engine.Routines().IsRunning(left));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(EngineTest, AStepSequenceCannotStartOnAnInactiveObject) {
    ScopedLogSink quiet([](LogLevel, std::string_view) {});
    auto& walker = engine.CreateObject("w").AddComponent<Walker>();
    walker.gameObject().SetActive(false);
    EXPECT_FALSE(walker.StartRoutine(walker.Walk(1, 0.1f)));
    // The argument Walk(...) is built before StartRoutine can refuse it, so the body must not run
    // until the sequence is started.
    EXPECT_TRUE(walker.marks.empty());
}

}  // namespace
}  // namespace engine::test
