/*
 * Turns clip names into voices of the engine's shared AudioSystem and keeps the voice ids, so that
 * what was started can be adjusted or stopped later. The source's own clip has a single voice,
 * while overlapping shots collect in a list. Volume and mute live in fields: the setters write
 * there first, then pass the change to voices already started, and later plays read the fields.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSystem& AudioSource::Audio() const {
    return engine().Service<AudioSystem>();
}

const AudioClip* AudioSource::FindClip(std::string_view name) const {
    return Audio().Clip(name);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && !clip_.empty()) Play();
}

void AudioSource::OnDisable() {
    StopAll();
}

void AudioSource::OnDestroy() {
    StopAll();
}

void AudioSource::Play() {
    AudioSystem& audio = Audio();
    // The old voice is stopped before its id is overwritten; a looping one would otherwise sound
    // on with nothing left to stop it.
    audio.Stop(voice_);
    voice_ = {};
    if (const AudioClip* clip = FindClip(clip_)) {
        voice_ = audio.Play(*clip, VoiceSettings{std::clamp(volume_, 0.0f, 1.0f), loop_, mute_});
    }
}

void AudioSource::Stop() {
    if (voice_.IsNull()) return;
    Audio().Stop(voice_);
    voice_ = {};
}

void AudioSource::PlayOneShot(std::string_view clip, float volumeScale) {
    const AudioClip* found = FindClip(clip);
    if (!found) return;
    // Outside StopAll, this is where the list shrinks, so it stays close to the shots still
    // sounding.
    ForgetEndedOneShots();
    volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
    // The scale is kept beside the voice so that SetVolume can redo the product: at volume 0.5 a
    // scale of 0.5 plays at 0.25, and raising the volume to 1 lifts it to 0.5.
    const VoiceId voice =
        Audio().Play(*found, VoiceSettings{std::clamp(volume_ * volumeScale, 0.0f, 1.0f), false, mute_});
    if (!voice.IsNull()) oneShots_.push_back({voice, volumeScale});
}

bool AudioSource::IsPlaying() const {
    return !voice_.IsNull() && Audio().IsPlaying(voice_);
}

float AudioSource::ClipLength() {
    const AudioClip* clip = FindClip(clip_);
    return clip ? clip->Length() : 0.0f;
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Only a source that has played has an output to tell.
    AudioSystem* audio = engine().FindService<AudioSystem>();
    if (!audio) return;
    audio->SetMuted(voice_, mute);
    for (const auto& shot : oneShots_) audio->SetMuted(shot.voice, mute);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioSystem* audio = engine().FindService<AudioSystem>();
    if (!audio) return;
    audio->SetVolume(voice_, volume_);
    for (const auto& shot : oneShots_) audio->SetVolume(shot.voice, volume_ * shot.volumeScale);
}

void AudioSource::StopAll() {
    // Never opens an output just to stop what it never played.
    if (AudioSystem* audio = engine().FindService<AudioSystem>()) {
        audio->Stop(voice_);
        for (const auto& shot : oneShots_) audio->Stop(shot.voice);
    }
    voice_ = {};
    oneShots_.clear();
}

void AudioSource::ForgetEndedOneShots() {
    const AudioSystem& audio = Audio();
    std::erase_if(oneShots_, [&](const OneShot& shot) { return !audio.IsPlaying(shot.voice); });
}

}  // namespace engine
