/*
 * Tests delayed calls: a component exposes operations by name, Invoke schedules them in game time,
 * and running frames lets them fall due. The Gun component records each call with the frame it ran
 * in, so the tests can check both order and timing. They also cover cancelling, time scale,
 * inactive and destroyed objects, and unknown names.
 */
#include "engine/time/Scheduler.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class Gun : public Component {
public:
    void Awake() override {
        Expose("GunHoming", [this] { calls.push_back("GunHoming@" + std::to_string(engine().FrameCount())); });
        Expose("TestingEnemyDie",
               [this] { calls.push_back("TestingEnemyDie@" + std::to_string(engine().FrameCount())); });
        // Schedules another call while it is itself running as one, which is what the next-frame
        // test needs.
        Expose("Again", [this] {
            calls.push_back("Again@" + std::to_string(engine().FrameCount()));
            Invoke("GunHoming", 0);
        });
    }
    std::vector<std::string> calls;
};

TEST_F(EngineTest, CallsDueAtTheSameTimeRunInTheOrderTheyWereScheduled) {
    auto& gun = engine.CreateObject("gun").AddComponent<Gun>();
    const float flight = 1000.0f / 2000.0f;  // the bullets' flight time
    // The latest call is scheduled first, so the expected order shows that due time decides, and
    // scheduling order only settles the tie at 0.5 s.
    gun.Invoke("TestingEnemyDie", flight * 2);
    gun.Invoke("GunHoming", flight);
    gun.Invoke("TestingEnemyDie", flight);
    RunFor(1.2);
    // 0.5 s is reached at frame 30 and 1.0 s at frame 60 of 1/60 s frames.
    EXPECT_THAT(gun.calls, ElementsAre("GunHoming@30", "TestingEnemyDie@30", "TestingEnemyDie@60"));
}

TEST_F(EngineTest, DelayedCallsFollowTheTimeScale) {
    auto& gun = engine.CreateObject("gun").AddComponent<Gun>();
    gun.Invoke("GunHoming", 0.5f);
    engine.Time().SetTimeScale(0);
    RunFor(2);
    EXPECT_TRUE(gun.calls.empty()) << "time scale 0 stops game time";
    engine.Time().SetTimeScale(0.5f);
    // 0.9 s at scale 0.5 is 0.45 s of game time, just short of the 0.5 s delay; another 0.2 s
    // brings it to 0.55 s and the call runs.
    RunFor(0.9);
    EXPECT_TRUE(gun.calls.empty());
    RunFor(0.2);
    EXPECT_EQ(gun.calls.size(), 1u);
}

TEST_F(EngineTest, CancelByNameLeavesTheOtherCalls) {
    auto& gun = engine.CreateObject("gun").AddComponent<Gun>();
    gun.Invoke("GunHoming", 0.1f);
    gun.Invoke("TestingEnemyDie", 0.1f);
    EXPECT_TRUE(gun.IsInvoking("GunHoming"));
    gun.CancelInvoke("GunHoming");
    EXPECT_FALSE(gun.IsInvoking("GunHoming"));
    RunFor(0.2);
    ASSERT_EQ(gun.calls.size(), 1u);
    // rfind from position 0 can only match at the start, so this checks the prefix and ignores the
    // frame number.
    EXPECT_EQ(gun.calls[0].rfind("TestingEnemyDie", 0), 0u);
}

TEST_F(EngineTest, CancellingAllCallsReachesTheOnesLeftAfterOthersRanOrWereCancelled) {
    auto& gun = engine.CreateObject("gun").AddComponent<Gun>();
    // One call runs and another is cancelled first, so the final CancelInvoke works on a scheduler
    // that has already dropped entries.
    gun.Invoke("GunHoming", 0);
    Frames(1);
    gun.Invoke("GunHoming", 0.1f);
    gun.Invoke("TestingEnemyDie", 0.1f);
    gun.CancelInvoke("GunHoming");
    EXPECT_TRUE(gun.IsInvoking("TestingEnemyDie"));
    gun.CancelInvoke();
    EXPECT_FALSE(gun.IsInvoking("TestingEnemyDie"));
    RunFor(0.2);
    EXPECT_THAT(gun.calls, ElementsAre("GunHoming@1"));
    EXPECT_EQ(engine.Calls().Count(), 0u);
}

TEST_F(EngineTest, ACallMadeByADelayedCallWaitsForTheNextFrame) {
    auto& gun = engine.CreateObject("gun").AddComponent<Gun>();
    gun.Invoke("Again", 0);
    Frames(2);
    // Even with a delay of 0 the inner call is not run in the same frame; otherwise an operation
    // that keeps invoking itself could hold up a frame forever.
    EXPECT_THAT(gun.calls, ElementsAre("Again@1", "GunHoming@2"));
}

TEST_F(EngineTest, DelayedCallsEndWithTheirObjectButNotWithDeactivation) {
    auto& gun = engine.CreateObject("gun").AddComponent<Gun>();
    gun.Invoke("GunHoming", 0.1f);
    gun.gameObject().SetActive(false);
    RunFor(0.2);
    EXPECT_EQ(gun.calls.size(), 1u) << "a delayed call still runs on an inactive object";

    auto& other = engine.CreateObject("other").AddComponent<Gun>();
    other.Invoke("GunHoming", 0.1f);
    engine.Destroy(other.gameObject());
    // The run goes past the 0.1 s delay, so the destroyed object's call must be gone from the
    // scheduler by then.
    RunFor(0.2);
    EXPECT_EQ(engine.Calls().Count(), 0u);
}

TEST_F(EngineTest, InvokingAnUnknownOperationIsReportedAndIgnored) {
    std::vector<std::string> errors;
    ScopedLogSink sink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    auto& gun = engine.CreateObject("gun").AddComponent<Gun>();
    gun.Invoke("NoSuchOperation", 0);
    // No frame has run yet, so the error comes from Invoke itself, and nothing is left in the
    // queue.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NoSuchOperation"), std::string::npos);
    EXPECT_EQ(engine.Calls().Count(), 0u);
}

}  // namespace
}  // namespace engine::test
