/*
 * Moves the engine's clock on by hand and checks what tweens have done to an object, a component
 * or a plain value by then. A case starts its tweens through the shortcuts or engine.Tweens(),
 * calls Run and compares the result with a number worked out beforehand. Successive Run calls
 * carry on from each other, so the times within a case add up. Callbacks write to captured locals,
 * which have to outlive the frames that are run.
 */
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

class TweenTest : public EngineTest {
protected:
    GameObject& object = engine.CreateObject("target");
    // Frames of 5 ms land exactly on every time these cases check.
    void Run(double seconds) { RunFor(seconds, 1.0f / 200); }
};

struct ScaleCase {
    float timeScale;
    // Real time, not game time: 1 s of tween at scale 0.5 takes 2 s. A negative value means the
    // tween never finishes.
    double realSecondsToFinish;
};

class TweenTimeScaleTest : public TweenTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TweenTimeScaleTest, ATweenRunsOnGameTime) {
    const auto [scale, toFinish] = GetParam();
    engine.Time().SetTimeScale(scale);
    bool done = false;
    DoLocalMoveX(object, 100, 1.0f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    Run(0.5);
    // After half a real second x is 50 at scale 1, 25 at scale 0.5 and 0 at scale 0.
    EXPECT_NEAR(object.LocalPosition().x, 100 * std::min(1.0, 0.5 * scale), 0.2);
    if (toFinish > 0) {
        // Half a second has already run. The extra 11 ms is a little over two frames, so rounding
        // in the summed frame times cannot leave the tween just short of its end.
        Run(toFinish - 0.5 + 0.011);
        EXPECT_TRUE(done);
        EXPECT_FLOAT_EQ(object.LocalPosition().x, 100);
    } else {
        // Ten times the tween's length, and still no movement, because game time stands still at
        // scale 0.
        Run(10);
        EXPECT_FALSE(done);
        EXPECT_EQ(object.LocalPosition().x, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, TweenTimeScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 1.0}, ScaleCase{0.5f, 2.0}, ScaleCase{0.0f, -1}));

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    engine.Time().SetTimeScale(0);
    DoLocalMoveY(object, 10, 0.5f).SetUnscaled().SetEase(Ease::Linear);
    Run(0.6);
    EXPECT_FLOAT_EQ(object.LocalPosition().y, 10);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    DoLocalMoveX(object, 100, 1.0f);
    Run(0.5);
    EXPECT_NEAR(object.LocalPosition().x, 75, 0.5);  // 1 - (1 - 0.5)^2
}

// The gun's swing: up by 45 degrees over 0.5 s, down over 0.25 s, yoyo forever.
TEST_F(TweenTest, AYoyoSequencePlaysBackwardsSoItsPartsSwapDurations) {
    const float up = 0.5f, down = 0.25f;
    Tween swing = engine.Tweens().Sequence();
    swing.Append(DoLocalRotate(object, 45, up, RotateMode::Add).SetEase(Ease::Linear));
    swing.Append(DoLocalRotate(object, -45, down, RotateMode::Add).SetEase(Ease::Linear));
    // -1 loops without end, so only the Kill below stops it.
    swing.SetLoops(-1, LoopType::Yoyo);

    struct Check {
        double at;
        float angle;
    };
    // Forward: 0 -> 45 by 0.5 s, back to 0 by 0.75 s. Backward: the down part
    // replays first over 0.25 s (0 -> 45 by 1.0 s), then the up part over 0.5 s.
    const Check checks[] = {{0.25, 22.5f}, {0.5, 45},     {0.625, 22.5f}, {0.75, 0},    {0.875, 22.5f},
                            {1.0, 45},     {1.25, 22.5f}, {1.5, 0},       {1.75, 22.5f}};
    double now = 0;
    for (const auto& check : checks) {
        // The times in the table count from the start, so only the difference to the last check is
        // run.
        Run(check.at - now);
        now = check.at;
        EXPECT_NEAR(object.LocalRotation(), check.angle, 0.5) << "at " << check.at << " s";
    }
    swing.Kill();
    const float frozen = object.LocalRotation();
    Run(0.3);
    EXPECT_EQ(object.LocalRotation(), frozen) << "a killed swing leaves the gun where it was";
}

TEST_F(TweenTest, AJumpArcsAndLandsExactlyOnItsEndPoint) {
    object.SetLocalPosition({0, 0, 0});
    bool landed = false;
    DoLocalJump(object, {-400, 100, 0}, 50, 1, 0.3f).SetEase(Ease::Linear).OnComplete([&] { landed = true; });
    Run(0.15);
    EXPECT_NEAR(object.LocalPosition().x, -200, 1);
    // The line from 0 to 100 gives y = 50 at half time, and the single hop's arc adds its full
    // height of 50.
    EXPECT_NEAR(object.LocalPosition().y, 50 + 50, 1) << "halfway along the line plus the full height";
    Run(0.16);
    EXPECT_TRUE(landed);
    EXPECT_EQ(object.LocalPosition(), Vec3(-400, 100, 0));
}

TEST_F(TweenTest, AMultiHopJumpTouchesDownBetweenHops) {
    DoLocalJump(object, {0, 0, 0}, 30, 3, 0.6f).SetEase(Ease::Linear);
    // Three hops in 0.6 s take 0.2 s each, so this is the first landing. Another 0.1 s reaches the
    // top of the second hop, at 30.
    Run(0.2);
    EXPECT_NEAR(object.LocalPosition().y, 0, 0.5);
    Run(0.1);
    EXPECT_NEAR(object.LocalPosition().y, 30, 0.5);
}

// Expected angles are not wrapped to 0..360. Shortest goes from 350 to 10 by +20 and ends at 370,
// and from 10 to 350 by -20 and ends at -10. Absolute makes both full turns to 720, and Add gives
// 30 + 780 = 810.
struct RotateCase {
    const char* name;
    float start, end;
    RotateMode mode;
    float expected;
};

class RotateModeTest : public TweenTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateModeTest, EndsWhereTheModeSays) {
    const auto& c = GetParam();
    object.SetLocalRotation(c.start);
    DoLocalRotate(object, c.end, 0.1f, c.mode);
    Run(0.2);
    EXPECT_NEAR(object.LocalRotation(), c.expected, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Modes, RotateModeTest,
                         ::testing::Values(RotateCase{"shortest", 350, 10, RotateMode::Shortest, 370},
                                           RotateCase{"shortest_back", 10, 350, RotateMode::Shortest, -10},
                                           RotateCase{"absolute", 0, 720, RotateMode::Absolute, 720},
                                           RotateCase{"added", 30, 780, RotateMode::Add, 810}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
    GameObject& other = engine.CreateObject("other");
    bool completed = false;
    DoLocalMoveX(object, 100, 1).OnComplete([&] { completed = true; });
    DoLocalMoveY(object, 100, 1);
    DoLocalMoveX(other, 100, 1).SetEase(Ease::Linear);
    Run(0.1);
    // Returns how many tweens were killed: the two on `object`, not the one on `other`.
    EXPECT_EQ(engine.Tweens().KillTweensOf(object.Id()), 2);
    const Vec3 stopped = object.LocalPosition();
    Run(0.5);
    EXPECT_EQ(object.LocalPosition(), stopped);
    EXPECT_FALSE(completed);
    // 0.1 s before the kill and 0.5 s after it make 0.6 of the way to 100.
    EXPECT_NEAR(other.LocalPosition().x, 60, 1) << "other targets go on";

    DoLocalMoveX(object, -50, 1).OnComplete([&] { completed = true; });
    Run(0.1);
    // With true the killed tween first jumps to its end value and runs its OnComplete.
    EXPECT_EQ(engine.Tweens().KillTweensOf(object.Id(), true), 1);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(object.LocalPosition().x, -50);
}

TEST_F(TweenTest, ATweenEndsSilentlyWhenItsTargetIsDestroyed) {
    bool completed = false;
    DoLocalMoveX(object, 100, 0.5f).OnComplete([&] { completed = true; });
    Run(0.1);
    engine.Destroy(object);
    // Well past the tween's 0.5 s, so a callback that was still going to come would have come.
    Run(1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayLoopsAndCallbacksInASequence) {
    std::vector<std::string> events;
    Tween seq = engine.Tweens().Sequence(object.Id());
    seq.AppendCallback([&] { events.push_back("start"); });
    seq.Append(DoLocalMoveX(object, 10, 0.2f).SetEase(Ease::Linear));
    seq.AppendInterval(0.1f);
    seq.AppendCallback([&] { events.push_back("end"); });
    // Join starts together with the entry before it, here the callback at 0.3 s, so the scaling
    // runs from 0.3 to 0.4 s.
    seq.Join(DoScale(object, 2, 0.1f));
    seq.SetLoops(2, LoopType::Restart).SetDelay(0.5f).OnComplete([&] { events.push_back("done"); });
    // One pass without delay or loops: 0.2 move + 0.1 interval + 0.1 joined scale.
    EXPECT_FLOAT_EQ(seq.Duration(false), 0.4f);

    Run(0.45);
    EXPECT_TRUE(events.empty()) << "still in its delay";
    Run(0.15);
    EXPECT_NEAR(object.LocalPosition().x, 5, 0.3);
    // 1.0 s in all: 0.5 s of delay, one pass of 0.4 s and 0.1 s of the second, so x is again
    // halfway to 10.
    Run(0.4);
    EXPECT_NEAR(object.LocalPosition().x, 5, 0.3) << "second loop restarted from the start";
    Run(0.4);
    EXPECT_EQ((std::vector<std::string>{"start", "end", "start", "end", "done"}), events);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 2);
}

TEST_F(TweenTest, ColourAndAlphaTweensWorkOnColourableComponents) {
    auto& probe = object.AddComponent<Probe>();
    probe.tint = Color::White();
    DoFade(probe, 0, 0.2f).SetEase(Ease::Linear);
    // The target alpha is 0 as well, so both tweens agree on the final alpha whichever writes
    // last.
    DoColor(probe, Color{1, 0, 0, 0}, 0.2f);
    Run(0.3);
    EXPECT_FLOAT_EQ(probe.tint.a, 0);
    EXPECT_FLOAT_EQ(probe.tint.g, 0);
}

TEST_F(TweenTest, ValueTweensReadTheirStartWhenTheyStart) {
    float value = 0;
    engine.Tweens()
        .To({}, std::function<float()>([&] { return value; }), std::function<void(float)>([&](float v) { value = v; }),
            10.0f, 0.2f)
        .SetEase(Ease::Linear)
        .SetDelay(0.1f);
    value = 5;  // changed before the delay ends
    Run(0.2);
    // The delay ends at 0.1 s with the value at 5, and half of the 0.2 s tween is done: 5 + (10 -
    // 5) / 2. A start read at creation would give 5.
    EXPECT_NEAR(value, 7.5, 0.3);
}

}  // namespace
}  // namespace engine::test
