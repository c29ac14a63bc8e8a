// A small disk of a test's own (a tmpfs in a fresh temporary folder), to be
// filled up and given room again. Mounting needs root; Mounted() says whether
// it worked and Why() why not.
#pragma once
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace tarnwick::test {

class TinyDisk {
public:
    explicit TinyDisk(const std::string& size = "256k") {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick_disk_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            why_ = std::strerror(errno);
            return;
        }
        path_ = pattern;
        const std::string options = "size=" + size + ",mode=0777";
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
        if (!mounted_) why_ = std::strerror(errno);
    }
    ~TinyDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const std::filesystem::path& path() const { return path_; }

    // Fills what is left to the last byte; returns the file to remove to give the room back.
    std::filesystem::path Fill() const {
        const std::filesystem::path filler = path_ / "filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) return filler;
        const std::string block(4096, 'x');
        for (std::size_t size : {block.size(), std::size_t{1}}) {
            for (int writes = 0; writes < (1 << 20); ++writes) {
                const ssize_t wrote = ::write(fd, block.data(), size);
                if (wrote < 0 && errno == EINTR) continue;
                if (wrote <= 0) break;
            }
        }
        ::close(fd);
        return filler;
    }

private:
    std::filesystem::path path_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace tarnwick::test
