#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

// Plays clips from a scene object. Its own clip plays with Play (looping for
// music) and stops with Stop; PlayOneShot overlaps it with other clips. Mute
// and volume hold for everything the source plays, at once. Disabling or
// destroying the source silences all of it.
class AudioSource : public Component {
public:
    void VisitFields(FieldVisitor& v) override {
        v("clip", clip_);
        v("loop", loop_);
        v("mute", mute_);
        v("volume", volume_);
        v("playOnAwake", playOnAwake_);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Starts the source's clip from its beginning (again, if it was playing).
    void Play();
    // Stops the source's clip; one-shots play on.
    void Stop();
    // Plays a clip over whatever the source plays; a missing clip plays nothing.
    void PlayOneShot(std::string_view clip, float volumeScale = 1);
    // Whether the source's own clip is sounding (a muted one counts).
    bool IsPlaying() const;
    // The voice of the source's own clip (null when it has not started).
    VoiceId Voice() const { return voice_; }

    const std::string& Clip() const { return clip_; }
    // The clip for the next Play; a playing clip plays on.
    void SetClip(std::string clip) { clip_ = std::move(clip); }
    // Seconds of the source's clip; 0 when there is none or it cannot be told.
    float ClipLength();
    bool Loop() const { return loop_; }
    // Counts from the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

private:
    AudioSystem& Audio() const;
    const AudioClip* FindClip(std::string_view name) const;
    void StopAll();
    void ForgetEndedOneShots();

    std::string clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1;
    bool playOnAwake_ = true;

    VoiceId voice_;
    struct OneShot {
        VoiceId voice;
        float volumeScale = 1;
    };
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
