// Things a broken or hostile machine can put where the game expects a file.
#pragma once
#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick_test {

enum class Hazard {
    Fifo,      // open() for reading blocks until a writer comes, for writing until a reader comes
    ZeroLink,  // a link to /dev/zero: reads never end
    Oversize,  // a regular file larger than the reader allows
    Folder,    // a folder of that name
};

struct HazardCase {
    Hazard hazard;
    const char* name;
};

inline const std::vector<HazardCase>& AllHazards() {
    static const std::vector<HazardCase> all = {
        {Hazard::Fifo, "a FIFO"},
        {Hazard::ZeroLink, "a link to /dev/zero"},
        {Hazard::Oversize, "an oversized file"},
        {Hazard::Folder, "a folder"},
    };
    return all;
}

// Puts `hazard` at `file` (whose folder must exist); an oversized file gets `oversizeBytes`.
inline void PlaceHazard(const std::filesystem::path& file, Hazard hazard, std::size_t oversizeBytes) {
    std::error_code ignored;
    std::filesystem::remove_all(file, ignored);
    switch (hazard) {
        case Hazard::Fifo:
            if (::mkfifo(file.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + file.string());
            break;
        case Hazard::ZeroLink:
            std::filesystem::create_symlink("/dev/zero", file);
            break;
        case Hazard::Oversize: {
            std::ofstream out(file, std::ios::binary);
            out << std::string(oversizeBytes, '7');
            break;
        }
        case Hazard::Folder:
            std::filesystem::create_directory(file);
            break;
    }
}

}  // namespace tarnwick_test
