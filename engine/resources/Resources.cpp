#include "engine/resources/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/BoundedFile.h"

namespace engine {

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
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        auto text = ReadFile(entry.path());
        if (!text) continue;
        std::string name = entry.path().stem().string();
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

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        out.flush();
        if (!out) {
            Log::Error("cannot write " + temp.string());
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        Log::Error("cannot replace " + file.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
