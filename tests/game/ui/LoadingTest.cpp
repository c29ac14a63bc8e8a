/*
 * Plays the application's opening scene headless and checks how long the loading screen stays up,
 * and what it shows meanwhile. The expected time comes from replaying the loader's smoothing rule
 * frame by frame, and the real engine is then stepped at the same frame length. The run helper
 * registers the game and loads the first scene on construction, so a test only has to call Frame
 * and look at the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/GameModule.h"
#include "game/ui/AudioCtrl.h"
#include "game/ui/Loading.h"

namespace game::test {
namespace {

// How long the smoothed progress takes to pass 0.99 toward a load that is
// done at once, by the loader's own rule.
double ExpectedHold(float dt) {
    // The factor grows by dt each frame and is clamped to 1, where lerp lands on 1 and the loop
    // ends; this needs dt above zero. The first pass uses a factor of 0, so it costs a frame
    // without moving the value.
    float value = 0;
    float dtimer = 0;
    int frames = 0;
    while (value <= Loading::CAUGHT_UP) {
        ++frames;
        value = std::lerp(value, 1.0f, std::clamp(dtimer * Loading::CATCH_UP_PER_SECOND, 0.0f, 1.0f));
        dtimer += dt;
    }
    return frames * static_cast<double>(dt);
}

// The application from its first scene, on an in-memory store, counting the
// loader's start line.
class LoaderRun {
public:
    LoaderRun()
        : engine(Config()), sink_([this](engine::LogLevel, std::string_view line) {
              if (line.find("开始LoadScene") != std::string_view::npos) ++started;
          }) {
        // The game is registered and audio switched to the dummy driver before the scene loads.
        // The log sink is already in place, so a start line written during the load is counted
        // too.
        RegisterGame(engine);
        engine.Service<engine::AudioSystem>().UseDummyDriver();
        EXPECT_TRUE(engine.Scenes().LoadSceneNow(kFirstScene));
        EXPECT_EQ(engine.Scenes().ActiveSceneName(), Loading::SCENE_NAME);
    }
    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.assetsDir = TARNWICK_ASSETS_DIR;
        config.seed = 3;
        return config;
    }
    // Seconds from the loader's first frame until "main" is the active scene.
    double SecondsUntilMain(float dt) {
        int frames = 0;
        // The cap of 1200 frames, 20 s at 60 fps or 40 s at 30 fps, turns a loader that hangs into
        // a failed time check.
        while (engine.Scenes().ActiveSceneName() != Loading::NEXT_SCENE && frames < 60 * 20) {
            engine.Frame(dt);
            ++frames;
        }
        return frames * static_cast<double>(dt);
    }

    engine::Engine engine;
    int started = 0;

private:
    // Declared after the counter its callback writes to, so it is built later and destroyed
    // earlier than the counter.
    engine::ScopedLogSink sink_;
};

TEST(Loading, TheFirstSceneHoldsTheGameUntilTheSmoothedProgressCatchesUp) {
    struct Case {
        float fps;
        double about;  // seconds, as players see it
    };
    for (const Case c : {Case{60, 2.8}, Case{30, 3.9}}) {
        SCOPED_TRACE(c.fps);
        LoaderRun run;
        const float dt = 1 / c.fps;
        const double expected = ExpectedHold(dt);
        // Pins the replayed rule to fixed times, so changed loader constants can't shift both
        // sides of the next check unnoticed.
        EXPECT_NEAR(expected, c.about, 0.1);
        EXPECT_NEAR(run.SecondsUntilMain(dt), expected, 0.1);
        EXPECT_EQ(run.started, 1);
        EXPECT_NE(AudioCtrl::Instance(), nullptr) << "the game scene is in";
        for (int i = 0; i < 30; ++i) run.engine.Frame(dt);
        EXPECT_EQ(run.started, 1) << "the loader never runs again";
    }
}

TEST(Loading, TheHourglassTurnsOnceASecondWhileTheGameLoads) {
    LoaderRun run;
    engine::GameObject* glass = run.engine.FindObject("Main Camera/UINode/hourglass");
    ASSERT_NE(glass, nullptr);
    auto* loader = run.engine.FindObjectOfType<Loading>();
    ASSERT_NE(loader, nullptr);
    // Fifteen frames at 60 fps are 0.25 s, a quarter turn or 90 degrees. One frame is worth 6
    // degrees, so the tolerance of 8 forgives a single frame of offset.
    for (int i = 0; i < 15; ++i) run.engine.Frame(1.0f / 60);
    EXPECT_NEAR(std::fmod(glass->LocalRotation(), 360.0f), 90, 8);
    EXPECT_FLOAT_EQ(loader->target, 1) << "the load reached 0.9 within a few frames";
    EXPECT_GT(loader->value, 0);
    EXPECT_LT(loader->value, 0.5f);
    EXPECT_EQ(run.engine.Scenes().ActiveSceneName(), Loading::SCENE_NAME);
    EXPECT_EQ(run.started, 1);
}

}  // namespace
}  // namespace game::test
