/*
 * Opens one output when a clip or sound first needs it, unless a host hands one in, and keeps it
 * until destruction; settings for it count only before that. Clips live in a map by name, filled
 * from results a worker decoded ahead or by decoding on the spot. Play starts a voice and lists it
 * with the mute its caller asked for, so SetPaused can silence and hold the lot and then restore
 * each one. Calls on a voice do nothing while no output is open or the voice is null.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
constexpr std::string_view kDummyDriver = "dummy";
}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {}

AudioSystem::~AudioSystem() {
    // The read-ahead jobs decode through a raw pointer to the backend, so they go while it still
    // exists.
    readAhead_.reset();
    clips_.clear();
    backend_.reset();
}

void AudioSystem::Configure(AudioOptions options) {
    if (backend_) {
        Log::Warning("audio: already open on " + backend_->Name() + "; new output settings ignored");
        return;
    }
    options_ = std::move(options);
}

void AudioSystem::UseDummyDriver() {
    // Starts from the options already set, so the other choices survive. With "dummy" as the
    // driver itself, Open skips its second try and goes straight to silence.
    AudioOptions options = options_;
    options.driver = kDummyDriver;
    Configure(std::move(options));
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend_) {
        Log::Warning("audio: already open on " + backend_->Name() + "; new output ignored");
        return;
    }
    backend_ = std::move(backend);
}

void AudioSystem::UseOpener(Opener opener) {
    if (backend_) {
        Log::Warning("audio: already open on " + backend_->Name() + "; new output ignored");
        return;
    }
    // An empty function is ignored, since Open calls opener_ without a check.
    if (opener) opener_ = std::move(opener);
}

AudioBackend& AudioSystem::Backend() {
    if (!backend_) Open();
    return *backend_;
}

void AudioSystem::Open() {
    std::string error;
    backend_ = opener_(options_.driver, error);
    if (backend_) return;
    // Built before the second try, which writes to the same error. Driver "pulseaudio" failing
    // with "refused" gives "pulseaudio: refused", and "; dummy: ..." follows if that fails too.
    std::string reason = (options_.driver.empty() ? std::string("default driver") : options_.driver) + ": " + error;
    if (options_.dummyWhenUnavailable && options_.driver != kDummyDriver) {
        backend_ = opener_(std::string(kDummyDriver), error);
        if (!backend_) reason += "; dummy: " + error;
    }
    // The last resort needs no opener, which is what lets Backend return a reference without
    // another check.
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    Log::Warning("audio: no sound device (" + reason + "); playing on in silence");
}

const AudioClip* AudioSystem::Clip(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    // A failed clip is remembered as null, so its warning comes once.
    auto& slot = clips_[std::string(name)];
    // The early returns below leave slot null. The reference itself stays valid, as a map does not
    // move its entries.
    const auto file = engine_.Assets().Locate("Sounds/" + std::string(name), {".ogg", ".wav"});
    if (!file) {
        Log::Warning("audio: no clip \"" + std::string(name) + "\" in Sounds");
        return nullptr;
    }
    bool decodedHere = false;
    Decoded decoded = Decode(*file, decodedHere);
    if (!decoded.sound) {
        Log::Warning("audio: cannot read clip \"" + std::string(name) + "\": " + decoded.error);
        return nullptr;
    }
    slot = std::make_unique<AudioClip>(std::string(name), std::move(decoded.sound));
    if (decodedHere) engine_.Note("clip " + std::string(name) + " loaded");
    return slot.get();
}

void AudioSystem::ReadAhead(const std::vector<std::string>& names) {
    // Opened here on the calling thread; the jobs only get the pointer.
    AudioBackend* backend = &Backend();
    std::vector<engine::ReadAhead<Decoded>::Job> jobs;
    for (const auto& name : names) {
        // This skips names that failed before as well: they are in the map as null.
        if (clips_.count(name)) continue;
        const auto file = engine_.Assets().Locate("Sounds/" + name, {".ogg", ".wav"});
        if (!file) continue;  // Clip warns about it
        jobs.push_back({file->lexically_normal().string(), [backend, file = *file] {
                            Decoded decoded;
                            decoded.sound = backend->Load(file, decoded.error);
                            return decoded;
                        }});
    }
    readAhead_ = std::make_unique<engine::ReadAhead<Decoded>>(std::move(jobs));
}

AudioSystem::Decoded AudioSystem::Decode(const std::filesystem::path& file, bool& decodedHere) {
    decodedHere = false;
    if (readAhead_) {
        // Both sides normalise the path, so one file gives one key. A decode that failed ahead is
        // still a result: its error goes to Clip and the file is not tried again.
        if (auto ahead = readAhead_->Take(file.lexically_normal().string())) return std::move(*ahead);
    }
    decodedHere = true;
    Decoded decoded;
    decoded.sound = Backend().Load(file, decoded.error);
    return decoded;
}

VoiceId AudioSystem::Play(const AudioClip& clip, const VoiceSettings& settings) {
    ++played_;
    recent_.push_back(clip.Name());
    if (recent_.size() > kRecentClips) recent_.pop_front();
    VoiceSettings heard = settings;
    // The list below gets settings.muted and not this value, or a voice started during a pause
    // would stay muted after it.
    heard.muted = settings.muted || paused_;
    const VoiceId voice = Backend().Play(clip.Sound(), heard);
    if (voice.IsNull()) return voice;
    if (paused_) Backend().SetAllHeld(true);  // a voice started during a pause waits for the resume
    ForgetEndedVoices();
    voices_.push_back({voice, settings.muted});
    return voice;
}

// Needs an open backend: Play has just used it, and SetPaused checks for it first.
void AudioSystem::ForgetEndedVoices() {
    std::erase_if(voices_, [this](const Voice& v) { return !backend_->IsPlaying(v.id); });
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // The flag is already set, so a pause that comes before the output opens still reaches the
    // voices Play starts later.
    if (!backend_) return;
    ForgetEndedVoices();
    for (const Voice& v : voices_) backend_->SetMuted(v.id, paused || v.muted);
    backend_->SetAllHeld(paused);
}

void AudioSystem::Stop(VoiceId voice) {
    if (backend_ && !voice.IsNull()) backend_->Stop(voice);
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
    return backend_ && !voice.IsNull() && backend_->IsPlaying(voice);
}

void AudioSystem::SetVolume(VoiceId voice, float volume) {
    if (backend_ && !voice.IsNull()) backend_->SetVolume(voice, volume);
}

void AudioSystem::SetMuted(VoiceId voice, bool muted) {
    if (!backend_ || voice.IsNull()) return;
    for (Voice& v : voices_) {
        if (v.id == voice) v.muted = muted;
    }
    // During a pause the new mute is only stored: passing on an unmute would make a voice heard on
    // a backend that cannot hold it.
    if (!paused_) backend_->SetMuted(voice, muted);
}

}  // namespace engine
