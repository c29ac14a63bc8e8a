#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A sound resource: "Sounds/<name>" under the assets folder, decoded once.
// Clips are owned by the AudioSystem and live as long as it does.
class AudioClip {
public:
    AudioClip(std::string name, std::unique_ptr<AudioSound> sound) : name_(std::move(name)), sound_(std::move(sound)) {}

    const std::string& Name() const { return name_; }
    // Seconds; 0 when the output cannot tell (silent audio).
    float Length() const { return sound_->Length(); }
    const AudioSound& Sound() const { return *sound_; }

private:
    std::string name_;
    std::unique_ptr<AudioSound> sound_;
};

}  // namespace engine
