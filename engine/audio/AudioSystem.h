#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/ReadAhead.h"

namespace engine {

class Engine;

struct AudioOptions {
    // An SDL audio driver ("dummy", "pulseaudio", ...); empty: SDL's own choice.
    std::string driver;
    // When that driver has no device, mix on "dummy" instead, so play goes on
    // the same, only unheard.
    bool dummyWhenUnavailable = true;
};

// The engine's sound output and its clips (engine.Service<AudioSystem>()).
// Nothing opens until the first clip or sound is asked for, so a host can
// choose the output first. A device that cannot open costs one warning and
// the game plays on in silence.
class AudioSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Choices for the output; they count only before it opens.
    void Configure(AudioOptions options);
    // Headless runs and tests: the same mixing, no device.
    void UseDummyDriver();
    // Another output altogether (a host's own, or a test's).
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    // What opens the output on first use, given the configured driver: the
    // platform's (OpenPlatformAudio) unless a host gives its own. It counts
    // only before the output opens.
    using Opener = std::function<std::unique_ptr<AudioBackend>(const std::string& driver, std::string& error)>;
    void UseOpener(Opener opener);

    // The output, opened on first use.
    AudioBackend& Backend();
    bool IsOpen() const { return backend_ != nullptr; }
    bool IsSilent() { return Backend().IsSilent(); }

    // The clip "Sounds/<name>" (.ogg or .wav), loaded on first use and kept.
    // Null for an empty name, and for a missing or unreadable clip (one
    // warning per name).
    const AudioClip* Clip(std::string_view name);
    // Decodes these clips on a worker thread (opening the output first), so
    // that Clip only takes the result, or waits for it.
    void ReadAhead(const std::vector<std::string>& names);

    // Starts a clip on a voice of its own; a null voice if nothing started.
    VoiceId Play(const AudioClip& clip, const VoiceSettings& settings);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;
    void SetVolume(VoiceId voice, float volume);
    void SetMuted(VoiceId voice, bool muted);
    // While the application is paused every voice is held where it is (and
    // silenced, for a backend that cannot hold voices) and new ones wait too;
    // on resume they go on from there. A mute asked for meanwhile counts from
    // the resume.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }
    // Voices sounding now, and the volume one is mixed at (0 when muted).
    int PlayingCount() const { return backend_ ? backend_->PlayingCount() : 0; }
    float MixedVolume(VoiceId voice) const { return backend_ && !voice.IsNull() ? backend_->MixedVolume(voice) : 0; }

    // The clips asked to play, oldest first, heard or not (also in silence
    // and when muted): the last kRecentClips of them.
    static constexpr std::size_t kRecentClips = 64;
    const std::deque<std::string>& RecentClips() const { return recent_; }
    std::uint64_t ClipsPlayed() const { return played_; }

private:
    void Open();
    void ForgetEndedVoices();
    struct Decoded {
        std::unique_ptr<AudioSound> sound;
        std::string error;
    };
    Decoded Decode(const std::filesystem::path& file, bool& decodedHere);

    Engine& engine_;
    AudioOptions options_;
    Opener opener_ = OpenPlatformAudio;
    std::unique_ptr<AudioBackend> backend_;
    // After the backend: clips go first, while their mixer is still open.
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    // Decodes on the backend: goes before it.
    std::unique_ptr<engine::ReadAhead<Decoded>> readAhead_;
    std::deque<std::string> recent_;
    std::uint64_t played_ = 0;
    // Every voice that may still sound, with the mute its source asked for:
    // a resume gives each back its own.
    struct Voice {
        VoiceId id;
        bool muted = false;
    };
    std::vector<Voice> voices_;
    bool paused_ = false;
};

}  // namespace engine
