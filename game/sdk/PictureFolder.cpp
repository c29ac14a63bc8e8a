/*
 * Keeps a folder of picture files within a byte budget by deleting the ones with the oldest write
 * times. Touch moves a file's write time to now, which puts it last in the order Trim deletes in.
 * Added keeps a running total, so the folder is walked only when that total is unknown or has
 * passed BYTES_MAX.
 */
#include "game/sdk/PictureFolder.h"

#include <algorithm>
#include <limits>
#include <system_error>
#include <vector>

namespace game {

namespace fs = std::filesystem;

bool PictureFolder::Ready(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // The link itself is looked at, not its target, so a link to a directory gives false.
    return fs::symlink_status(folder, error).type() == fs::file_type::directory;
}

void PictureFolder::Touch(const fs::path& file) {
    std::error_code error;
    fs::last_write_time(file, fs::file_time_type::clock::now(), error);
}

std::uintmax_t PictureFolder::Trim(const fs::path& folder, std::uintmax_t maxBytes, const fs::path& keep) {
    struct Picture {
        fs::path file;
        fs::file_time_type used;
        std::uintmax_t bytes;
    };
    std::vector<Picture> pictures;
    std::uintmax_t total = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored) || it->is_symlink(ignored) || it->path().extension() != EXTENSION) continue;
        const std::uintmax_t bytes = it->file_size(ignored);
        if (ignored) continue;
        const fs::file_time_type used = it->last_write_time(ignored);
        total += bytes;
        // The kept file counts towards the total but is never a candidate, so the result can stay
        // above maxBytes.
        if (it->path() != keep) pictures.push_back({it->path(), used, bytes});
    }
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) { return a.used < b.used; });
    for (const Picture& picture : pictures) {
        if (total <= maxBytes) break;
        std::error_code removed;
        // A file that could not be removed still counts, and the next oldest is tried.
        if (fs::remove(picture.file, removed)) total -= picture.bytes;
    }
    return total;
}

void PictureFolder::Added(const fs::path& file, std::uintmax_t bytes) {
    if (total_ && (*total_ += bytes) <= BYTES_MAX) return;
    if (!total_) {
        // The first walk only measures what earlier runs left.
        total_ = Trim(folder_, std::numeric_limits<std::uintmax_t>::max(), file);
        if (*total_ <= BYTES_MAX) return;
    }
    // Above 64 MiB the folder goes down to 56 MiB, leaving 8 MiB of room before the next walk.
    total_ = Trim(folder_, BYTES_AFTER_TRIM, file);
}

}  // namespace game
