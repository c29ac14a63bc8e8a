/*
 * Finds text assets by name below one root folder, and writes whole files. Names pass IsSafeName
 * before they are joined to root_; Locate then tries extensions, and LoadText reads the path it
 * finds. LoadAllText lists a folder instead, but also reads through ReadFile, so one size limit
 * covers both. WriteFileAtomically stands apart: it uses no root and takes its caller's path
 * unchecked.
 */
#include "engine/resources/Resources.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/BoundedFile.h"

namespace engine {

// Only whole parts between slashes are compared with "..", so "a/../b" is refused and "a..b"
// passes. A leading '/' is refused because joining an absolute path to root_ would discard root_.
bool Resources::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const auto slash = name.find('/', start);
        const auto part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view name,
                                                       std::initializer_list<std::string_view> extensions) const {
    if (!IsSafeName(name)) return std::nullopt;
    // The order decides between files sharing a name: with the default list, "words" wins over
    // "words.txt".
    for (std::string_view ext : extensions) {
        std::filesystem::path candidate = root_ / (std::string(name) + std::string(ext));
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
    auto file = Locate(name);
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::vector<TextResource> Resources::LoadAllText(std::string_view folder) const {
    std::vector<TextResource> found;
    if (!folder.empty() && !IsSafeName(folder)) return found;
    std::string prefix(folder);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    const std::filesystem::path dir = prefix.empty() ? root_ : root_ / prefix;
    std::error_code ec;
    // Stepped by error code: a folder that fails half-way gives what was read, never an exception.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type;
        if (!it->is_regular_file(type)) continue;
        auto text = ReadFile(it->path());
        if (!text) continue;
        std::string name = it->path().stem().string();
        // From folder "Jsons/Words/", the file en.json gets the name "Jsons/Words/en".
        found.push_back({prefix.empty() ? name : prefix + "/" + name, std::move(*text)});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return found;
}

// By plain read(2) rather than a stream: a level change reads its data tables
// again, and a stream's set-up (locale, buffers) cost more than the reading.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::size_t maxBytes) {
    return ReadBoundedFile(file, maxBytes).bytes;
}

// The temporary lies beside the target, so that the rename stays within one folder; the process id
// in its name keeps two running processes from writing the same one.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid());
    {
        // Through the bounded opener: something left in the temporary's place must not block the write.
        std::string problem;
        const FileHandle out = OpenRegularFile(temp, O_WRONLY | O_CREAT | O_TRUNC, 0600, nullptr, &problem);
        bool written = static_cast<bool>(out);
        // write(2) may take only part: if 4 of 10 bytes go out, done is 4 and the next call offers
        // the other 6. Empty contents skip the loop and still make an empty file.
        for (std::size_t done = 0; written && done < contents.size();) {
            const ssize_t wrote = ::write(out.Get(), contents.data() + done, contents.size() - done);
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) {
                // A write that returns 0 sets no errno, so it is reported as a full disk.
                problem = "cannot write " + temp.string() + " (" + std::strerror(wrote < 0 ? errno : ENOSPC) + ")";
                written = false;
            } else {
                done += static_cast<std::size_t>(wrote);
            }
        }
        if (!written) {
            Log::Error(problem);
            // When the opener refused, whatever holds that name is left in place.
            if (out) std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // Logged before the remove, which overwrites ec.
        Log::Error("cannot replace " + file.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
