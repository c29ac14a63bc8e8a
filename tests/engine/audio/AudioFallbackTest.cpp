/*
 * Checks how the audio service picks an output when the first sound is needed. The fixture leaves
 * audio unopened, so each test first names a driver, a backend or an opener and then triggers the
 * opening with a clip lookup, a playing source or a call to Backend(). The order matters, because
 * a choice made after opening is refused with a warning.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OneShotAudio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "tests/engine/audio/AudioFixture.h"

namespace engine::test {
namespace {

// An engine whose audio is not chosen yet.
class AudioFallbackTest : public ::testing::Test {
protected:
    // The asset directory is made first because the engine's config is built from its path, which
    // relies on assets being declared before engine. The components are registered here only if
    // the engine does not have them yet.
    AudioFallbackTest() : assets(MakeSoundAssets()), engine(SoundConfig(assets)) {
        if (!engine.Components().Has("AudioSource")) RegisterAudioComponents(engine.Components());
    }
    ~AudioFallbackTest() override {
        // The error_code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(assets, ec);
    }
    AudioSystem& audio() { return engine.Service<AudioSystem>(); }

    std::filesystem::path assets;
    Engine engine;
};

TEST_F(AudioFallbackTest, NothingOpensBeforeTheFirstSound) {
    audio().UseDummyDriver();
    EXPECT_FALSE(audio().IsOpen());
    ASSERT_NE(audio().Clip("beep"), nullptr);
    EXPECT_TRUE(audio().IsOpen());
}

TEST_F(AudioFallbackTest, ADeviceThatCannotOpenFallsBackToTheDummyWithOneWarning) {
    WarningLog warnings;
    audio().Configure({.driver = "no-such-driver"});
    auto& source = engine.CreateObject("speaker").AddComponent<AudioSource>();
    source.SetClip("long");
    source.Play();
    source.PlayOneShot("beep");
    // The source plays two sounds over the failed driver, yet only one warning may come out: the
    // fallback is settled once, not per sound.
    EXPECT_EQ(audio().Backend().Name(), "dummy");
    EXPECT_TRUE(source.IsPlaying()) << "mixed as ever, only unheard";
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("no-such-driver"), std::string::npos) << warnings.lines[0];
}

TEST_F(AudioFallbackTest, WithoutAnyMixerTheGamePlaysOnInSilence) {
    WarningLog warnings;
    // With the dummy ruled out as well, no mixer is left, and each call on the source below must
    // still be accepted.
    audio().Configure({.driver = "no-such-driver", .dummyWhenUnavailable = false});
    auto& controller = engine.CreateObject("AudioCtrl");
    auto& source = controller.AddComponent<AudioSource>();
    source.SetClip("long");
    source.SetLoop(true);
    source.Play();
    source.SetMute(true);
    source.SetVolume(0.3f);
    source.PlayOneShot("beep");
    EXPECT_TRUE(audio().IsSilent());
    EXPECT_FALSE(source.IsPlaying());
    // Play and PlayOneShot each count as one, although neither is heard.
    EXPECT_EQ(audio().ClipsPlayed(), 2u) << "still asked for";

    // A handle can still be asked about the object after it is destroyed. Its lifetime is 1 s and
    // 66 frames of 1/60 s make 1.1 s, so it must be gone by then, even without a mixer to end the
    // sound.
    Handle<GameObject> shot(PlayOneShotAudio(engine, {.clip = "beep", .parent = &controller, .lifetime = 1}));
    ASSERT_TRUE(shot.IsAlive());
    for (int i = 0; i < 66; ++i) engine.Frame(1.0f / 60);
    EXPECT_FALSE(shot.IsAlive());

    EXPECT_EQ(audio().Clip("no_such_clip"), nullptr) << "a missing clip is still told";
    ASSERT_EQ(warnings.lines.size(), 2u);
    EXPECT_NE(warnings.lines[0].find("in silence"), std::string::npos) << warnings.lines[0];
    EXPECT_NE(warnings.lines[1].find("no_such_clip"), std::string::npos) << warnings.lines[1];
}

TEST_F(AudioFallbackTest, AHostMayBringItsOwnOutput) {
    audio().UseBackend(std::make_unique<SilentAudioBackend>());
    EXPECT_TRUE(audio().IsOpen());
    EXPECT_EQ(audio().Backend().Name(), "silent");
    // The log starts after UseBackend, so the one warning counted belongs to the late
    // UseDummyDriver call.
    WarningLog warnings;
    audio().UseDummyDriver();
    EXPECT_EQ(warnings.lines.size(), 1u) << "too late once open";
    EXPECT_EQ(audio().Backend().Name(), "silent");
}

// A host's opener is asked on the first sound, with the configured driver,
// then with the dummy when that fails, as the platform's would be.
TEST_F(AudioFallbackTest, AHostMayGiveWhatOpensTheOutput) {
    std::vector<std::string> asked;
    audio().UseOpener([&](const std::string& driver, std::string& error) -> std::unique_ptr<AudioBackend> {
        asked.push_back(driver);
        if (driver != "dummy") {
            error = "not here";
            return nullptr;
        }
        return std::make_unique<SilentAudioBackend>();
    });
    audio().Configure({.driver = "hostaudio"});
    EXPECT_FALSE(audio().IsOpen()) << "nothing is opened before a sound needs it";
    WarningLog warnings;
    // Asking for the backend is itself enough to open the output.
    EXPECT_EQ(audio().Backend().Name(), "silent");
    EXPECT_EQ(asked, (std::vector<std::string>{"hostaudio", "dummy"}));
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("not here"), std::string::npos) << warnings.lines[0];
}

}  // namespace
}  // namespace engine::test
