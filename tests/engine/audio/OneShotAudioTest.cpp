/*
 * Checks the short-lived objects that PlayOneShotAudio creates to play one clip and then vanish.
 * Their life is the clip's length or a fixed lifetime, counted in game time, so RunFor moves it on
 * without real waiting. The tests watch through a Handle, which can still be asked about an object
 * after it is destroyed.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OneShotAudio.h"
#include "tests/engine/audio/AudioFixture.h"

namespace engine::test {
namespace {

TEST_F(AudioTest, AOneShotObjectGoesWhenItsClipEnds) {
    auto& controller = engine.CreateObject("AudioCtrl");
    GameObject* shot = PlayOneShotAudio(engine, {.clip = "beep", .parent = &controller});
    ASSERT_NE(shot, nullptr);
    Handle<GameObject> handle(shot);
    EXPECT_EQ(shot->Parent(), &controller);
    // 12 frames make 0.2 s, and the 6 that follow reach 0.3 s, past the clip's 0.25 s.
    RunFor(0.2);
    EXPECT_TRUE(handle.IsAlive()) << "0.25 s clip, 0.2 s in";
    RunFor(0.1);
    EXPECT_FALSE(handle.IsAlive());
}

TEST_F(AudioTest, AOneShotLifetimeFollowsGameTime) {
    Handle<GameObject> shot(PlayOneShotAudio(engine, {.clip = "beep"}));
    // At time scale 0 a whole second of frames adds no game time, so the object outlives its 0.25
    // s clip.
    engine.Time().SetTimeScale(0);
    RunFor(1);
    EXPECT_TRUE(shot.IsAlive());
    engine.Time().SetTimeScale(1);
    RunFor(0.3);
    EXPECT_FALSE(shot.IsAlive());
}

TEST_F(AudioTest, AFixedLifetimeCutsALongerClip) {
    auto& controller = engine.CreateObject("AudioCtrl");
    Handle<GameObject> shot(PlayOneShotAudio(
        engine, {.clip = "long", .parent = &controller, .source = {"Prefabs/Speaker"}, .lifetime = 1, .volume = 0.8f}));
    ASSERT_TRUE(shot.IsAlive());
    EXPECT_EQ(shot->Name(), "audioPlayer");
    auto* source = shot->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    // The template's 0.5 times the 0.8 asked for gives 0.4.
    EXPECT_NEAR(audio().MixedVolume(source->Voice()), 0.4f, 0.01f) << "the template's volume, scaled";
    // 57 frames stop just short of the 1 s lifetime, and 6 more bring it to 1.05 s.
    RunFor(0.95);
    EXPECT_TRUE(shot.IsAlive());
    EXPECT_EQ(audio().PlayingCount(), 1);
    RunFor(0.1);
    EXPECT_FALSE(shot.IsAlive());
    EXPECT_EQ(audio().PlayingCount(), 0) << "the 10 s clip is cut with its object";
}

TEST_F(AudioTest, OverlappingOneShotsEachGetTheirOwnObject) {
    auto& controller = engine.CreateObject("AudioCtrl");
    for (int i = 0; i < 20; ++i) PlayOneShotAudio(engine, {.clip = "long", .parent = &controller, .lifetime = 1});
    EXPECT_EQ(controller.ChildCount(), 20);
    EXPECT_EQ(audio().PlayingCount(), 20);
    RunFor(1.1);
    EXPECT_EQ(controller.ChildCount(), 0);
    EXPECT_EQ(audio().PlayingCount(), 0);
}

TEST_F(AudioTest, AOneShotOfAMissingClipStillGoes) {
    WarningLog warnings;
    Handle<GameObject> shot(PlayOneShotAudio(engine, {.clip = "no_such_clip"}));
    ASSERT_TRUE(shot.IsAlive());
    engine.Frame(1.0f / 60);
    // A clip that cannot be loaded has no length to wait for, so a single frame is enough for the
    // object to go.
    EXPECT_FALSE(shot.IsAlive());
    EXPECT_EQ(warnings.Count("no_such_clip"), 1);
}

TEST_F(AudioTest, AOneShotFromAMissingTemplateIsNull) {
    EXPECT_EQ(PlayOneShotAudio(engine, {.clip = "beep", .source = {"Prefabs/Nothing"}}), nullptr);
}

}  // namespace
}  // namespace engine::test
