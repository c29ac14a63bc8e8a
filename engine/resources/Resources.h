#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A text resource found by name.
struct TextResource {
    std::string name;  // path below the assets folder, without extension
    std::string text;
};

// Read-only game resources below the assets folder. Names are paths with "/"
// and no extension ("Stage_Chance", "Jsons/Words/en"); a name that would leave
// the assets folder is refused.
class Resources {
public:
    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& Root() const { return root_; }
    // The file a resource name stands for, trying the extensions the game uses.
    std::optional<std::filesystem::path> Locate(std::string_view name,
                                                std::initializer_list<std::string_view> extensions = {
                                                    "", ".txt", ".csv", ".json"}) const;
    std::optional<std::string> LoadText(std::string_view name) const;
    // Every text resource directly in a folder, sorted by name.
    std::vector<TextResource> LoadAllText(std::string_view folder) const;

    static bool IsSafeName(std::string_view name);

private:
    std::filesystem::path root_;
};

// No file of the assets comes near this; a larger one is refused rather than
// read into memory.
inline constexpr std::size_t FILE_BYTES_MAX = 64u << 20;
// Reads a whole regular file of at most maxBytes (see BoundedFile.h); nothing
// if it cannot be read, is no regular file, or is larger.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::size_t maxBytes = FILE_BYTES_MAX);
// Writes a whole file through a temporary file and a rename, so a crash never
// leaves half a file. Creates missing folders. False (and a logged error) on failure.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);

}  // namespace engine
