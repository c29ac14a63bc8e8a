#pragma once
#include <cstdint>
#include <filesystem>

namespace game {

// The profile pictures kept in the data folder. Each new one could come from
// any id a leaderboard answer names, so the folder is held to a size: the
// pictures used least recently go first.
class PictureFolder {
public:
    static constexpr std::uintmax_t BYTES_MAX = 64u << 20;
    static constexpr const char* EXTENSION = ".img";

    // Whether `folder` is a real folder (made if missing), not a link that
    // would carry the pictures somewhere else.
    static bool Ready(const std::filesystem::path& folder);
    // Marks a picture as just used: the trim goes by the files' times.
    static void Touch(const std::filesystem::path& file);
    // Removes the least recently used pictures until the rest take at most
    // maxBytes; `keep` (the one just written) stays. Other files are left alone.
    static void Trim(const std::filesystem::path& folder, std::uintmax_t maxBytes, const std::filesystem::path& keep);
};

}  // namespace game
