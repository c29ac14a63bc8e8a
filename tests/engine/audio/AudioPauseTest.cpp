/*
 * Checks that a global pause holds voices without stopping them and leaves their own mute settings
 * alone. Sources are started, muted and unmuted before and during the pause, and the mixed volume
 * shows what would be heard.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/AudioFixture.h"

namespace engine::test {
namespace {

TEST_F(AudioTest, APauseSilencesEverythingAndAResumeGivesEachVoiceItsOwnMuteBack) {
    auto& music = Source("long");
    music.SetVolume(0.5f);
    music.Play();
    auto& muted = Source("long");
    muted.SetMute(true);
    muted.Play();
    auto& unmutedLater = Source("long");
    unmutedLater.SetMute(true);
    unmutedLater.Play();

    audio().SetPaused(true);
    EXPECT_TRUE(audio().IsPaused());
    EXPECT_TRUE(music.IsPlaying()) << "held, not stopped";
    EXPECT_EQ(audio().MixedVolume(music.Voice()), 0.0f);
    // Started or unmuted while paused: still unheard.
    auto& late = Source("long");
    late.Play();
    EXPECT_EQ(audio().MixedVolume(late.Voice()), 0.0f);
    unmutedLater.SetMute(false);
    EXPECT_EQ(audio().MixedVolume(unmutedLater.Voice()), 0.0f);
    // Already muted, and muted again during the pause: the resume must not take this for the
    // pause's own silence and lift it.
    muted.SetMute(true);

    audio().SetPaused(false);
    EXPECT_NEAR(audio().MixedVolume(music.Voice()), 0.5f, 0.01f);
    EXPECT_NEAR(audio().MixedVolume(late.Voice()), 1.0f, 0.01f);
    EXPECT_NEAR(audio().MixedVolume(unmutedLater.Voice()), 1.0f, 0.01f);
    EXPECT_EQ(audio().MixedVolume(muted.Voice()), 0.0f) << "its own mute outlasts the pause";
    // All four voices outlive the pause, the one started during it included.
    EXPECT_EQ(audio().PlayingCount(), 4);
}

TEST_F(AudioTest, APauseBeforeAnythingPlaysOpensNoOutput) {
    // Pausing and resuming are mere state until a sound is asked for.
    audio().SetPaused(true);
    audio().SetPaused(false);
    EXPECT_FALSE(audio().IsOpen());
}

}  // namespace
}  // namespace engine::test
