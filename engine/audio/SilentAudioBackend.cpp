#include "engine/audio/SilentAudioBackend.h"

#include <fstream>

namespace engine {

namespace {

class SilentSound final : public AudioSound {
public:
    float Length() const override { return 0; }
};

}  // namespace

std::unique_ptr<AudioSound> SilentAudioBackend::Load(const std::filesystem::path& file, std::string& error) {
    // Without a decoder the best check is that the file can be read.
    std::ifstream in(file, std::ios::binary);
    char first = 0;
    if (!in || !in.get(first)) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    return std::make_unique<SilentSound>();
}

}  // namespace engine
