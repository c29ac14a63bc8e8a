#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// SDL_mixer on an SDL audio driver. Every sound is a decoded chunk on a mixer
// channel (music too, so it can loop and be muted like any other source);
// channels are added whenever all are busy.
//
// The mixer belongs to the process: engines side by side share it, and the
// driver asked for only counts for the first one to open it.
class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the mixer on `driver` (empty: SDL's own choice). Null, with the
    // reason in `error`, when it cannot.
    static std::unique_ptr<SdlAudioBackend> Open(const std::string& driver, std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string Name() const override { return driverName_; }
    bool IsSilent() const override { return false; }
    std::unique_ptr<AudioSound> Load(const std::filesystem::path& file, std::string& error) override;
    VoiceId Play(const AudioSound& sound, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMuted(VoiceId voice, bool muted) override;
    void SetAllHeld(bool held) override;
    int PlayingCount() const override;
    float MixedVolume(VoiceId voice) const override;

    int ChannelCount() const { return static_cast<int>(channels_.size()); }

private:
    struct Spec {
        int frequency = 0;
        int channels = 0;
        int bytesPerSample = 0;
    };
    // What this backend last started on a mixer channel.
    struct Channel {
        std::uint64_t serial = 0;
        const void* chunk = nullptr;
        float volume = 1;
        bool muted = false;
    };

    SdlAudioBackend(std::string driverName, Spec spec);
    int FreeChannel();
    Channel* Owned(VoiceId voice);
    const Channel* Owned(VoiceId voice) const;
    void ApplyVolume(int channel) const;

    std::string driverName_;
    Spec spec_;
    std::vector<Channel> channels_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
