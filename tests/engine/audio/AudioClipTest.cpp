/*
 * Checks how the audio system finds clips by name and what a source does when there is nothing to
 * play. A good clip is loaded once and shared, while a missing or broken one gives a single
 * warning however often it is asked for. WarningLog is created before the first request in the
 * tests that count warnings, so it sees them all.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/AudioFixture.h"

namespace engine::test {
namespace {

TEST_F(AudioTest, AClipIsLoadedOnceWithItsLength) {
    const AudioClip* beep = audio().Clip("beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->Name(), "beep");
    EXPECT_NEAR(beep->Length(), 0.25f, 0.001f);
    EXPECT_EQ(audio().Clip("beep"), beep);
}

TEST_F(AudioTest, AMissingClipWarnsOnceAndPlaysNothing) {
    WarningLog warnings;
    auto& source = Source("no_such_clip");
    source.Play();
    source.Play();
    source.PlayOneShot("no_such_clip");
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.ClipLength(), 0.0f);
    EXPECT_EQ(audio().PlayingCount(), 0);
    EXPECT_EQ(warnings.Count("no_such_clip"), 1);
    EXPECT_EQ(warnings.lines.size(), 1u) << "and nothing else to complain about";
}

TEST_F(AudioTest, ABrokenClipWarnsOnceAndPlaysNothing) {
    WarningLog warnings;
    auto& source = Source("broken");
    source.Play();
    source.PlayOneShot("broken");
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio().Clip("broken"), nullptr);
    // Two play requests and a direct lookup all meet the broken file, yet it is reported once.
    EXPECT_EQ(warnings.Count("\"broken\""), 1);
}

TEST_F(AudioTest, NoClipAtAllIsNoMistake) {
    WarningLog warnings;
    auto& source = Source("");
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(warnings.lines.empty());
}

TEST_F(AudioTest, PlayedClipsAreRememberedInOrder) {
    auto& source = Source("beep");
    source.Play();
    source.PlayOneShot("long");
    source.PlayOneShot("no_such_clip");
    // Three clips were asked for, but the missing one is neither counted nor remembered.
    EXPECT_EQ(audio().ClipsPlayed(), 2u);
    EXPECT_EQ(std::vector<std::string>(audio().RecentClips().begin(), audio().RecentClips().end()),
              (std::vector<std::string>{"beep", "long"}));
}

}  // namespace
}  // namespace engine::test
