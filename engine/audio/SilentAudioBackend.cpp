#include "engine/audio/SilentAudioBackend.h"

#include "engine/resources/BoundedFile.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

class SilentSound final : public AudioSound {
public:
    float Length() const override { return 0; }
};

}  // namespace

std::unique_ptr<AudioSound> SilentAudioBackend::Load(const std::filesystem::path& file, std::string& error) {
    // Without a decoder the best check is that the file can be read.
    const FileRead read = ReadBoundedFile(file, FILE_BYTES_MAX);
    if (!read.bytes || read.bytes->empty()) {
        error = read.bytes ? "'" + file.string() + "' is empty" : read.message;
        return nullptr;
    }
    return std::make_unique<SilentSound>();
}

}  // namespace engine
