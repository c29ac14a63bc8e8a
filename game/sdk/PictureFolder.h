#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

namespace game {

// The profile pictures kept in the data folder. Each new one could come from
// any id a leaderboard answer names, so the folder is held to a size: the
// pictures used least recently go first.
class PictureFolder {
public:
    static constexpr std::uintmax_t BYTES_MAX = 64u << 20;
    // A trim goes down to this, so that the folder is walked once per few
    // megabytes of new pictures rather than at every one once it is full.
    static constexpr std::uintmax_t BYTES_AFTER_TRIM = BYTES_MAX - BYTES_MAX / 8;
    static constexpr const char* EXTENSION = ".img";

    // Whether `folder` is a real folder (made if missing), not a link that
    // would carry the pictures somewhere else.
    static bool Ready(const std::filesystem::path& folder);
    // Marks a picture as just used: the trim goes by the files' times.
    static void Touch(const std::filesystem::path& file);
    // Removes the least recently used pictures until the rest take at most
    // maxBytes; `keep` (the one just written) stays. Other files are left
    // alone. Gives the bytes the pictures left take.
    static std::uintmax_t Trim(const std::filesystem::path& folder, std::uintmax_t maxBytes,
                               const std::filesystem::path& keep);

    explicit PictureFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // After `file` of `bytes` was written in the folder: trims it when it holds more than BYTES_MAX.
    void Added(const std::filesystem::path& file, std::uintmax_t bytes);

private:
    std::filesystem::path folder_;
    std::optional<std::uintmax_t> total_;  // known after the first walk, then kept up to date
};

}  // namespace game
