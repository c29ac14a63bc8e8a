/*
 * Follows a single AudioSource through playing, restarting, muting, looping, disabling and
 * destruction. The tests look from two sides: the source says whether its clip plays, while the
 * audio system counts voices and gives their mixed volume. Most use the 10 s silent clip, so that
 * a voice ends because of the call under test and not because its clip ran out.
 */
#include <chrono>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/AudioFixture.h"

namespace engine::test {
namespace {

TEST_F(AudioTest, ASourcePlaysItsClipUntilStopped) {
    auto& source = Source("long");
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(audio().Backend().Name(), "dummy");
    EXPECT_EQ(audio().PlayingCount(), 1);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio().PlayingCount(), 0);
}

TEST_F(AudioTest, PlayingAgainRestartsRatherThanLayering) {
    auto& source = Source("long");
    source.Play();
    const VoiceId first = source.Voice();
    source.Play();
    // The first voice is stopped by the second Play, and its old id must not pass for the new one.
    EXPECT_FALSE(audio().IsPlaying(first));
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(audio().PlayingCount(), 1);
}

TEST_F(AudioTest, PlayOnAwakeStartsTheClipAndDisablingSilencesIt) {
    auto& source = Source("long", true);
    EXPECT_TRUE(source.IsPlaying());
    source.PlayOneShot("long");
    EXPECT_EQ(audio().PlayingCount(), 2);
    source.SetEnabled(false);
    // IsPlaying speaks for the source's clip alone, so the voice count below is what shows the
    // one-shot has stopped as well.
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio().PlayingCount(), 0) << "one-shots go with it";
    source.SetEnabled(true);
    // Enabling plays the clip again because play-on-awake is set; Play is not called here.
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioTest, AMutedSourcePlaysOnUnheard) {
    auto& music = Source("long");
    music.SetVolume(0.5f);
    music.Play();
    EXPECT_NEAR(audio().MixedVolume(music.Voice()), 0.5f, 0.01f);
    music.SetMute(true);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(audio().MixedVolume(music.Voice()), 0.0f);
    music.SetMute(false);
    EXPECT_NEAR(audio().MixedVolume(music.Voice()), 0.5f, 0.01f);

    // Muted before it starts: not one sample is heard.
    auto& quiet = Source("long");
    quiet.SetMute(true);
    quiet.Play();
    EXPECT_TRUE(quiet.IsPlaying());
    EXPECT_EQ(audio().MixedVolume(quiet.Voice()), 0.0f);
}

TEST_F(AudioTest, MusicLoopsPastTheEndOfItsClip) {
    auto& music = Source("beep");
    // The real sleep below is needed because the mixer runs on its own clock, not on engine
    // frames. Without the loop, the 0.25 s clip would be over well before 750 ms.
    music.SetLoop(true);
    music.Play();
    // Waiting only gives the mixer the chance to end it; a loop never ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(750));
    EXPECT_TRUE(music.IsPlaying()) << "0.25 s clip, three times over";
}

TEST_F(AudioTest, AnyNumberOfOneShotsSoundAtOnce) {
    auto& source = Source("long");
    for (int i = 0; i < 40; ++i) source.PlayOneShot("long", 0.5f);
    EXPECT_EQ(audio().PlayingCount(), 40) << "more than the mixer's first channels";
    // The voices belong to the source, so destroying its object ends all 40 at once.
    engine.DestroyImmediate(source.gameObject());
    EXPECT_EQ(audio().PlayingCount(), 0);
}

TEST_F(AudioTest, ASourceFromATemplateTakesItsFields) {
    GameObject* bgm = engine.Instantiate("Prefabs/Music");
    ASSERT_NE(bgm, nullptr);
    auto* music = bgm->GetComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Clip(), "long");
    EXPECT_TRUE(music->Loop());
    EXPECT_FALSE(music->Mute());
    EXPECT_TRUE(music->PlayOnAwake());
    EXPECT_TRUE(music->IsPlaying()) << "played on awake";
    // 0.25 is the volume written in the Prefabs/Music template.
    EXPECT_NEAR(audio().MixedVolume(music->Voice()), 0.25f, 0.01f);
}

}  // namespace
}  // namespace engine::test
