/*
 * Checks that holding the application paused stops game time, fixed steps and delayed calls while
 * unscaled time runs on. A probe component sums the time it is given and notes each pause and
 * resume, and the tests compare those records with the engine's clock. Pauses are held by
 * PauseHold objects and by AppFocus, and the engine resumes only when the last of them lets go.
 */
#include "engine/input/AppFocus.h"
#include "engine/input/PauseHold.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Sums the game time it is given and hears the pause notifications.
class GameTimeProbe : public Component {
public:
    void Awake() override {
        Expose("Ring", [this] { ++rings; });
    }
    void Update() override { gameSeconds += engine().Time().DeltaTime(); }
    void FixedUpdate() override { ++fixedSteps; }
    void OnApplicationPause(bool paused) override { notes.push_back(paused ? "pause" : "resume"); }

    double gameSeconds = 0;
    int fixedSteps = 0;
    int rings = 0;
    std::vector<std::string> notes;
};

class ApplicationPauseTest : public EngineTest {
protected:
    // Made anew for each test, so the counts and notes start empty.
    GameTimeProbe& probe = engine.CreateObject("probe").AddComponent<GameTimeProbe>();
};

TEST_F(ApplicationPauseTest, GameTimeStandsStillWhileUnscaledTimeGoesOn) {
    engine.Time().SetTimeScale(0.5f);
    // The delay is in game time: at scale 0.5, one second of running covers 0.5 of it, and the
    // second after the pause covers the rest.
    probe.Invoke("Ring", 1);
    RunFor(1);
    const double gameBefore = engine.Time().Time(), unscaledBefore = engine.Time().UnscaledTime();
    const int stepsBefore = probe.fixedSteps;
    const double summedBefore = probe.gameSeconds;

    PauseHold hold = engine.HoldApplicationPause();
    EXPECT_TRUE(engine.ApplicationPaused());
    RunFor(10);
    // Compared exactly, since a paused clock must not move at all, not even by a rounding error.
    EXPECT_EQ(engine.Time().Time(), gameBefore);
    EXPECT_NEAR(engine.Time().UnscaledTime() - unscaledBefore, 10, 1e-3);
    EXPECT_EQ(engine.Time().DeltaTime(), 0);
    EXPECT_EQ(probe.gameSeconds, summedBefore);
    EXPECT_EQ(probe.fixedSteps, stepsBefore);
    EXPECT_EQ(probe.rings, 0) << "a delayed call waits out the pause";
    EXPECT_EQ(engine.Time().TimeScale(), 0.5f) << "the game's own scale is left alone";

    hold.Release();
    EXPECT_FALSE(engine.ApplicationPaused());
    RunFor(1);
    EXPECT_NEAR(engine.Time().Time() - gameBefore, 0.5, 1e-3);
    EXPECT_EQ(probe.rings, 1);
    EXPECT_EQ(probe.notes, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(ApplicationPauseTest, TheApplicationResumesWhenTheLastCauseLetsGo) {
    Frames(1);
    AppFocus focus;
    focus.SetFocused(engine, false);
    PauseHold screen = engine.HoldApplicationPause();
    focus.SetFocused(engine, true);
    EXPECT_FALSE(focus.Paused());
    EXPECT_TRUE(engine.ApplicationPaused()) << "the other screen is still over the game";
    PauseHold moved = std::move(screen);
    // The moved-from hold is looked at on purpose: it must be empty, so that releasing it cannot
    // end the pause that moved now holds.
    EXPECT_FALSE(screen.Held());
    screen.Release();  // an empty hold lets go of nothing
    EXPECT_TRUE(engine.ApplicationPaused());
    // Two causes overlapped, yet the component hears of one pause only.
    EXPECT_EQ(probe.notes, std::vector<std::string>{"pause"});
    // Assigning an empty hold releases the one that was held, and as the last cause it resumes the
    // game.
    moved = PauseHold();
    EXPECT_FALSE(engine.ApplicationPaused());
    EXPECT_EQ(probe.notes, (std::vector<std::string>{"pause", "resume"}));
}

}  // namespace
}  // namespace engine::test
