#pragma once
#include "engine/audio/AudioBackend.h"

namespace engine {

// No mixer at all: clips still load (so a missing one is still reported) but
// nothing ever plays. Used when not even the dummy device opens.
class SilentAudioBackend final : public AudioBackend {
public:
    std::string Name() const override { return "silent"; }
    bool IsSilent() const override { return true; }
    std::unique_ptr<AudioSound> Load(const std::filesystem::path& file, std::string& error) override;
    VoiceId Play(const AudioSound&, const VoiceSettings&) override { return {}; }
    void Stop(VoiceId) override {}
    bool IsPlaying(VoiceId) const override { return false; }
    void SetVolume(VoiceId, float) override {}
    void SetMuted(VoiceId, bool) override {}
    int PlayingCount() const override { return 0; }
    float MixedVolume(VoiceId) const override { return 0; }
};

}  // namespace engine
