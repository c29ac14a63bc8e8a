/*
 * Turns sound files into decoded mixer chunks and plays them on SDL_mixer channels, giving the
 * caller a VoiceId of channel number plus serial. Open starts SDL audio and the mixer before a
 * backend exists, and the destructor undoes both in reverse. Play records what it starts in
 * channels_, and the calls that take a VoiceId go through Owned first, so a stale one has no
 * effect. That check matters because the mixer is shared: a channel may since have been given to
 * another sound.
 */
#include "engine/platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/resources/BoundedFile.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

constexpr int kFrequency = MIX_DEFAULT_FREQUENCY;
constexpr int kOutputChannels = 2;
// Small enough that a shot is heard with its tap.
constexpr int kChunkSize = 512;
// The constructor raises the mixer to at least this many channels; FreeChannel adds more when all
// are busy.
constexpr int kFirstChannels = 16;

// Lets unique_ptr free chunks through the mixer, which allocated them. Mix_FreeChunk stops a
// channel still playing the chunk, so letting go of a sound cuts off its voices.
struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

class SdlSound final : public AudioSound {
public:
    SdlSound(std::unique_ptr<Mix_Chunk, ChunkFree> chunk, float length) : chunk_(std::move(chunk)), length_(length) {}
    float Length() const override { return length_; }
    Mix_Chunk* Chunk() const { return chunk_.get(); }

private:
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk_;
    float length_;
};

// The low byte of an SDL audio format is its width in bits: a 16-bit format gives 16 / 8 = 2.
int BytesPerSample(Uint16 format) {
    return static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
}

}  // namespace

std::unique_ptr<AudioBackend> OpenPlatformAudio(const std::string& driver, std::string& error) {
    return SdlAudioBackend::Open(driver, error);
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const std::string& driver, std::string& error) {
    // The hint is the process's: it wins over SDL_AUDIODRIVER in the
    // environment for this start-up only, then goes back to what SDL had.
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    // The result is kept until the hint has been reset, so that the hint is put back on failure as
    // well.
    const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (started != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // The device may not grant what is asked for here, hence the query below: lengths are worked
    // out from the format in use. On failure the audio subsystem is shut again, as no backend will
    // exist to do it.
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const char* name = SDL_GetCurrentAudioDriver();
    auto backend = std::unique_ptr<SdlAudioBackend>(
        new SdlAudioBackend(name ? name : "sdl", Spec{frequency, channels, BytesPerSample(format)}));
    return backend;
}

// Passing -1 asks for the channel count without changing it. The mixer is raised to kFirstChannels
// but never lowered here, as another engine may be using the higher channels.
SdlAudioBackend::SdlAudioBackend(std::string driverName, Spec spec) : driverName_(std::move(driverName)), spec_(spec) {
    const int have = Mix_AllocateChannels(-1);
    channels_.resize(static_cast<std::size_t>(std::max(have, kFirstChannels)));
    if (have < kFirstChannels) Mix_AllocateChannels(kFirstChannels);
}

// Halts just the channels whose sound is still this backend's, so that others keep playing.
// Mix_CloseAudio undoes a single Mix_OpenAudio; the device closes with the last one.
SdlAudioBackend::~SdlAudioBackend() {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (Owned(VoiceId{static_cast<int>(i), channels_[i].serial})) Mix_HaltChannel(static_cast<int>(i));
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioSound> SdlAudioBackend::Load(const std::filesystem::path& file, std::string& error) {
    // Read here rather than by the mixer, so that a FIFO or a device in a sound's place is refused.
    const FileRead read = ReadBoundedFile(file, FILE_BYTES_MAX);
    if (!read.bytes) {
        error = read.message;
        return nullptr;
    }
    // The stream points into read.bytes without copying, so the bytes must stay alive until the
    // chunk is decoded. The 1 passed below makes the mixer close the stream, on failure too.
    SDL_RWops* source = SDL_RWFromConstMem(read.bytes->data(), static_cast<int>(read.bytes->size()));
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk(source ? Mix_LoadWAV_RW(source, 1) : nullptr);
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    // The chunk has been converted to the device's format, so its byte count gives the time. At
    // 44100 Hz, 2 channels and 2 bytes a second takes 176400 bytes, and a chunk of 88200 lasts 0.5
    // s.
    const double bytesPerSecond = static_cast<double>(spec_.frequency) * spec_.channels * spec_.bytesPerSample;
    const float length = bytesPerSecond > 0 ? static_cast<float>(chunk->alen / bytesPerSecond) : 0.0f;
    return std::make_unique<SdlSound>(std::move(chunk), length);
}

// Returns a default VoiceId when the sound came from another kind of backend or the mixer refuses
// to play it.
VoiceId SdlAudioBackend::Play(const AudioSound& sound, const VoiceSettings& settings) {
    const auto* sdl = dynamic_cast<const SdlSound*>(&sound);
    if (!sdl) return {};
    const int channel = FreeChannel();
    // Taken after FreeChannel, which may resize channels_ and would leave an earlier reference
    // dangling.
    Channel& slot = channels_[static_cast<std::size_t>(channel)];
    // A fresh serial makes older VoiceIds for this channel stale. The slot is filled before
    // ApplyVolume, which reads it.
    slot = Channel{nextSerial_++, sdl->Chunk(), std::clamp(settings.volume, 0.0f, 1.0f), settings.muted};
    // The volume goes on before the sound starts, so no sample is heard too loud.
    ApplyVolume(channel);
    if (Mix_PlayChannel(channel, sdl->Chunk(), settings.loop ? -1 : 0) < 0) {
        slot = Channel{};
        return {};
    }
    return VoiceId{channel, slot.serial};
}

void SdlAudioBackend::Stop(VoiceId voice) {
    if (Channel* slot = Owned(voice)) {
        Mix_HaltChannel(voice.channel);
        *slot = Channel{};
    }
}

// A voice that ended by itself can still be owned, since the mixer remembers a channel's last
// chunk; Mix_Playing tells the two apart.
bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    return Owned(voice) && Mix_Playing(voice.channel);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Channel* slot = Owned(voice)) {
        slot->volume = std::clamp(volume, 0.0f, 1.0f);
        ApplyVolume(voice.channel);
    }
}

// The volume is kept in the slot while muted, so unmuting brings back the latest one, even if set
// in the meantime.
void SdlAudioBackend::SetMuted(VoiceId voice, bool muted) {
    if (Channel* slot = Owned(voice)) {
        slot->muted = muted;
        ApplyVolume(voice.channel);
    }
}

int SdlAudioBackend::PlayingCount() const {
    int playing = 0;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (IsPlaying(VoiceId{static_cast<int>(i), channels_[i].serial})) ++playing;
    }
    return playing;
}

// Reads the level back from the mixer (-1 asks without setting): 64 of 128 gives 0.5, and a muted
// voice gives 0.
float SdlAudioBackend::MixedVolume(VoiceId voice) const {
    if (!IsPlaying(voice)) return 0;
    return static_cast<float>(Mix_Volume(voice.channel, -1)) / MIX_MAX_VOLUME;
}

int SdlAudioBackend::FreeChannel() {
    // Another engine in the process may have added channels since.
    const int have = Mix_AllocateChannels(-1);
    if (static_cast<std::size_t>(have) > channels_.size()) channels_.resize(static_cast<std::size_t>(have));
    for (int i = 0; i < have; ++i) {
        if (!Mix_Playing(i)) return i;
    }
    // All are busy: the count doubles, and the first new channel is the old count. With 16 busy it
    // grows to 32 and returns 16.
    const int grown = std::max(have * 2, kFirstChannels);
    Mix_AllocateChannels(grown);
    channels_.resize(static_cast<std::size_t>(grown));
    return have;
}

SdlAudioBackend::Channel* SdlAudioBackend::Owned(VoiceId voice) {
    return const_cast<Channel*>(static_cast<const SdlAudioBackend&>(*this).Owned(voice));
}

// The slot for a voice, or null if the voice is null, out of range, replaced by a later Play or no
// longer the channel's chunk.
const SdlAudioBackend::Channel* SdlAudioBackend::Owned(VoiceId voice) const {
    if (voice.IsNull() || voice.channel < 0 || static_cast<std::size_t>(voice.channel) >= channels_.size())
        return nullptr;
    const Channel& slot = channels_[static_cast<std::size_t>(voice.channel)];
    if (slot.serial != voice.serial) return nullptr;
    // The channel may have gone to another engine's sound since.
    if (Mix_GetChunk(voice.channel) != slot.chunk) return nullptr;
    return &slot;
}

void SdlAudioBackend::ApplyVolume(int channel) const {
    const Channel& slot = channels_[static_cast<std::size_t>(channel)];
    // Scales 0..1 to the mixer's 0..128, rounded: 0.5 becomes 64.
    const int level = slot.muted ? 0 : static_cast<int>(std::lround(slot.volume * MIX_MAX_VOLUME));
    Mix_Volume(channel, level);
}

void SdlAudioBackend::SetAllHeld(bool held) {
    // A held channel still counts as playing, so held voices are not forgotten.
    if (held) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace engine
