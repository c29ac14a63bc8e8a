/*
 * Checks the sound controller in a played scene: the mute switch with its stored value, the
 * background music and the one-shot sounds. A one-shot shows up as a child copy under the
 * controller's object, so the tests count children to see what was played and for how long, and
 * read the newest child for its clip. A click is only queued at first and takes effect in the
 * frame that follows, which is why the click helper runs one.
 */
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Sprite.h"
#include "game/data/SaveKeys.h"
#include "game/ui/AudioCtrl.h"
#include "tests/game/PlayFixture.h"

namespace game::test {
namespace {

constexpr const char* kAudioBtn = "UINode/StartView/AudioBtn";

class AudioCtrlTest : public PlayTest {
protected:
    // Looked up on every call instead of being kept, so the helpers still reach the current
    // controller after a scene reload.
    AudioCtrl& Audio() { return *AudioCtrl::Instance(); }
    engine::GameObject& Holder() { return Audio().gameObject(); }
    // One-shot copies still under the controller (a copy goes at the end of its lifetime).
    int Copies() { return Holder().ChildCount(); }
    // The newest copy is the last child. There must be at least one, or the index would be -1.
    const std::string& LastClip() {
        return Holder().Child(Holder().ChildCount() - 1)->GetComponent<engine::AudioSource>()->Clip();
    }
    // The default -1 tells a key that was never written from a stored 0 (sound on) or 1 (muted).
    int SavedMute() { return engine.Store().GetInt(SaveKeys::IS_MUTE, -1); }
    void ClickSound() {
        engine.GetInput().QueueClick(kAudioBtn);
        Frame();
    }
    engine::AudioSystem& System() { return engine.Service<engine::AudioSystem>(); }
};

TEST_F(AudioCtrlTest, AFreshInstallSoundsWithTheMusicOnAndTheSoundingSprite) {
    ASSERT_NE(AudioCtrl::Instance(), nullptr);
    EXPECT_FALSE(Audio().IsMute());
    EXPECT_EQ(SavedMute(), -1) << "reading the switch does not write it";
    engine::Sprite* button = Audio().audioBtnUIS.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->SpriteName(), "shengyin_1");
    EXPECT_EQ(button->width, 88.0f) << "pixel size";
    engine::AudioSource* music = Audio().Music();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->gameObject().CompareTag("BGM"));
    EXPECT_EQ(music->Clip(), "bgm");
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(music->Mute());
    EXPECT_GT(System().MixedVolume(music->Voice()), 0.0f);
}

TEST_F(AudioCtrlTest, TogglingTwiceReturnsToTheFirstStateAndWritesTheKeyEachTime) {
    engine::AudioSource& music = *Audio().Music();
    engine::Sprite& button = *Audio().audioBtnUIS;

    ClickSound();
    EXPECT_TRUE(Audio().IsMute());
    EXPECT_EQ(SavedMute(), 1);
    EXPECT_EQ(button.SpriteName(), "shengyin_2");
    EXPECT_EQ(button.width, 88.0f);
    EXPECT_TRUE(music.Mute());
    EXPECT_TRUE(music.IsPlaying()) << "muted, not stopped";
    EXPECT_EQ(System().MixedVolume(music.Voice()), 0.0f);

    ClickSound();
    EXPECT_FALSE(Audio().IsMute());
    EXPECT_EQ(SavedMute(), 0);
    EXPECT_EQ(button.SpriteName(), "shengyin_1");
    EXPECT_FALSE(music.Mute());
    EXPECT_GT(System().MixedVolume(music.Voice()), 0.0f);
    // Checked after the click that turned the sound on again, since while muted no copy would
    // appear anyway.
    EXPECT_EQ(Copies(), 0) << "the sound button makes no click";
}

TEST_F(AudioCtrlTest, TheSwitchIsReadFromTheStoreOnEveryAccess) {
    // Written past the controller, without a click, so a value it had remembered would still say
    // that the sound is on.
    engine.Store().SetInt(SaveKeys::IS_MUTE, 1);
    EXPECT_TRUE(Audio().IsMute());
    Audio().PlayClickBtnAudio();
    EXPECT_EQ(Copies(), 0);
}

struct OneShotCase {
    const char* name;
    std::function<void(AudioCtrl&)> play;
    std::string clip;  // a prefix for the hit cries, drawn at random
    // Seconds until the copy is removed.
    float lifetime;
};

// PlayNiceJobVoice is left out because it makes its copy only a second later; the tests that need
// it call it themselves.
std::vector<OneShotCase> OneShots() {
    return {
        {"PlayClickBtnAudio", [](AudioCtrl& a) { a.PlayClickBtnAudio(); }, "click_btn", 1},
        {"PlayShotAudio", [](AudioCtrl& a) { a.PlayShotAudio(1); }, "gunshot_", 1},
        {"PlayEVDailyCoinsAudio", [](AudioCtrl& a) { a.PlayEVDailyCoinsAudio(); }, "ev_daily_coins", 2.5f},
        {"PlayLikeABoss", [](AudioCtrl& a) { a.PlayLikeABoss(); }, "ev_voice_like_a_boss", 2},
        {"PlayHeadshot", [](AudioCtrl& a) { a.PlayHeadshot(); }, "ev_headshot", 2},
        {"StartPlayNiceJobVoice", [](AudioCtrl& a) { a.StartPlayNiceJobVoice(); }, "ev_nice_job_voice", 1},
        {"PlayVoiceHit", [](AudioCtrl& a) { a.PlayVoiceHit(); }, "ev_voice_hit_", 1},
    };
}

TEST_F(AudioCtrlTest, EachOneShotPlaysItsClipOnACopyThatLastsItsLifetime) {
    for (const auto& c : OneShots()) {
        SCOPED_TRACE(c.name);
        // The previous copy must be gone, or the count and the last clip would not belong to this
        // case.
        ASSERT_EQ(Copies(), 0);
        c.play(Audio());
        ASSERT_EQ(Copies(), 1);
        // A search that may only begin at position 0 is a starts-with test, so "gunshot_" accepts
        // whatever follows it.
        EXPECT_EQ(LastClip().rfind(c.clip, 0), 0u) << LastClip();
        EXPECT_EQ(System().RecentClips().back(), LastClip()) << "asked to play";
        // Looks on both sides of the end: a lifetime of 2.5 s is checked at 2.45 s and again at
        // 2.55 s.
        RunFor(c.lifetime - 0.05);
        EXPECT_EQ(Copies(), 1) << "still there just before its lifetime";
        RunFor(0.1);
        EXPECT_EQ(Copies(), 0) << "gone after it";
    }
}

TEST_F(AudioCtrlTest, MutedNoPlayOperationMakesACopy) {
    ClickSound();
    ASSERT_TRUE(Audio().IsMute());
    // Taken after the click. Comparing it at the end also catches a sound that was played without
    // leaving a copy.
    const auto played = System().ClipsPlayed();
    for (const auto& c : OneShots()) {
        c.play(Audio());
        EXPECT_EQ(Copies(), 0) << c.name;
    }
    Audio().PlayNiceJobVoice();
    // Goes well past the one-second delay, so the voice has had its chance to start.
    RunFor(1.5);
    EXPECT_EQ(Copies(), 0) << "PlayNiceJobVoice";
    EXPECT_EQ(System().ClipsPlayed(), played);
}

TEST_F(AudioCtrlTest, TheBossKilledVoiceComesASecondLater) {
    Audio().PlayNiceJobVoice();
    EXPECT_EQ(Copies(), 0);
    RunFor(0.95);
    EXPECT_EQ(Copies(), 0);
    RunFor(0.1);
    ASSERT_EQ(Copies(), 1);
    EXPECT_EQ(LastClip(), "ev_nice_job_voice");
}

TEST_F(AudioCtrlTest, ABossKilledVoiceMutedWithinTheSecondNeverPlays) {
    Audio().PlayNiceJobVoice();
    RunFor(0.5);
    // Muted half a second after the request, so the switch must count at the moment the voice is
    // due, not only when it was asked for.
    ClickSound();
    RunFor(1.5);
    EXPECT_EQ(Copies(), 0);
    // The list of recent clips also shows a voice whose copy has already come and gone.
    for (const auto& clip : System().RecentClips()) EXPECT_NE(clip, "ev_nice_job_voice");
}

TEST_F(AudioCtrlTest, TheLastHitCryIsNeverDrawn) {
    struct Case {
        std::vector<std::string> cries;
        std::set<std::string> heard;
    };
    // Of three cries only the first two may come, but a list with a single cry must still play
    // that one.
    const std::vector<Case> cases = {
        {{"ev_voice_hit_1", "ev_voice_hit_2", "ev_voice_hit_3"}, {"ev_voice_hit_1", "ev_voice_hit_2"}},
        {{"ev_voice_hit_3"}, {"ev_voice_hit_3"}},
    };
    for (const auto& c : cases) {
        Audio().ev_voice_hit = c.cries;
        std::set<std::string> heard;
        // If both cries are equally likely, missing one of them in 200 draws is practically
        // impossible.
        for (int i = 0; i < 200; ++i) {
            Audio().PlayVoiceHit();
            heard.insert(LastClip());
        }
        EXPECT_EQ(heard, c.heard) << c.cries.size() << " cries";
        // The copies last one second, so this clears all 200 before the next case.
        RunFor(1.1);
    }
}

TEST_F(AudioCtrlTest, OneMusicObjectOutlastsReloadsAndKeepsTheSwitch) {
    // The id is kept instead of a pointer, as it can still be compared after the scene has been
    // replaced.
    const engine::ObjectId first = Audio().Music()->gameObject().Id();
    ClickSound();
    for (int reload = 0; reload < 2; ++reload) {
        ASSERT_TRUE(engine.Scenes().LoadSceneNow(GameController::SCENE_NAME));
        Frame();
        // The reloaded scene must not leave a second music object beside the surviving one, not
        // even after its first frame.
        const auto music = engine.FindAllWithTag("BGM");
        ASSERT_EQ(music.size(), 1u) << "reload " << reload;
        EXPECT_EQ(music[0]->Id(), first);
        ASSERT_NE(Audio().Music(), nullptr);
        // The controller must find the surviving object again, and below its mute and the button's
        // picture must follow the stored switch.
        EXPECT_EQ(Audio().Music()->gameObject().Id(), first);
        EXPECT_TRUE(Audio().Music()->Mute());
        EXPECT_EQ(Audio().audioBtnUIS->SpriteName(), "shengyin_2");
    }
}

TEST_F(AudioCtrlTest, TheVideoMuteSilencesTheMusicUntilRenewed) {
    engine::AudioSource& music = *Audio().Music();
    Audio().VideoBGMMute();
    EXPECT_TRUE(music.Mute());
    EXPECT_FALSE(Audio().IsMute()) << "the switch is untouched";
    Audio().RenewVideoBGMMute();
    EXPECT_FALSE(music.Mute());
}

TEST_F(AudioCtrlTest, AnApplicationPauseSilencesTheMusicUntilTheResume) {
    engine::AudioSource& music = *Audio().Music();
    // The level is remembered so that the resume has to bring back the same loudness, not just
    // some sound.
    const float heard = System().MixedVolume(music.Voice());
    ASSERT_GT(heard, 0.0f);
    engine.SendApplicationPause(true);
    EXPECT_EQ(System().MixedVolume(music.Voice()), 0.0f);
    engine.SendApplicationPause(false);
    EXPECT_FLOAT_EQ(System().MixedVolume(music.Voice()), heard);
}

}  // namespace
}  // namespace game::test
