#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A decoded sound, ready to play on the backend that made it.
class AudioSound {
public:
    virtual ~AudioSound() = default;
    // Seconds of sound; 0 when the backend cannot tell (the silent one).
    virtual float Length() const = 0;
};

// One sound started on a backend. A null voice is one that never started; a
// voice that ended (or whose channel went to another sound) is just not playing.
struct VoiceId {
    int channel = -1;
    std::uint64_t serial = 0;

    bool IsNull() const { return serial == 0; }
    bool operator==(const VoiceId&) const = default;
};

struct VoiceSettings {
    float volume = 1;    // 0 to 1
    bool loop = false;   // until stopped, as music does
    bool muted = false;  // plays on, unheard
};

// Where sound goes: the mixer of a real or a dummy device, or nowhere.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The output in use ("pulseaudio", "dummy", ..., "silent").
    virtual std::string Name() const = 0;
    // True when nothing is mixed at all: voices never start.
    virtual bool IsSilent() const = 0;

    // Null, with the reason in `error`, when the file cannot be decoded. It
    // may be called from another thread than the game's (clips are decoded
    // ahead), so it must not touch what playing does.
    virtual std::unique_ptr<AudioSound> Load(const std::filesystem::path& file, std::string& error) = 0;
    // Any number of voices may sound at once.
    virtual VoiceId Play(const AudioSound& sound, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetMuted(VoiceId voice, bool muted) = 0;
    // Holds every voice where it is, or lets them all go on; a backend that
    // cannot hold voices leaves them playing (they are muted meanwhile).
    virtual void SetAllHeld(bool held) { (void)held; }

    // What is sounding now: this backend's voices still playing, and the
    // volume a voice is mixed at (0 when muted or not playing).
    virtual int PlayingCount() const = 0;
    virtual float MixedVolume(VoiceId voice) const = 0;
};

// The platform's output on an audio driver ("dummy", "pulseaudio", ...; empty:
// the platform's own choice), defined by the one platform audio file that is
// built (platform/sdl/SdlAudioBackend.cpp). Null, with the reason in `error`,
// when it cannot open.
std::unique_ptr<AudioBackend> OpenPlatformAudio(const std::string& driver, std::string& error);

}  // namespace engine
