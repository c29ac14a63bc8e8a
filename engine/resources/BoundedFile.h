#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace engine {

// Every file the game reads from its data folder or its assets comes through
// here: a FIFO, a device or a folder put in a file's place must neither block
// the start in open() nor feed it without end, so only regular files are
// opened, without blocking, and no more than a stated size is read.
enum class FileProblem {
    None,
    Missing,     // nothing of that name
    NotAFile,    // a folder, a FIFO, a device (also through a link)
    TooLarge,    // larger than the caller allows
    Unreadable,  // permissions, an input/output error
};

struct FileRead {
    std::optional<std::string> bytes;  // the whole file, when it could be read
    FileProblem problem = FileProblem::None;
    std::string message;  // for a problem: one sentence naming the file
};

FileRead ReadBoundedFile(const std::filesystem::path& file, std::size_t maxBytes);

// An open file descriptor, closed with the object.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int Get() const { return fd_; }
    // Hands the descriptor over to the caller, who closes it.
    int Release() { return std::exchange(fd_, -1); }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// open(2) with `flags` (O_CREAT and a mode allowed), refusing anything but a
// regular file without waiting on it; the descriptor is blocking again on return.
// Empty, with the reason in *message, when refused.
FileHandle OpenRegularFile(const std::filesystem::path& file, int flags, unsigned mode = 0600,
                           FileProblem* problem = nullptr, std::string* message = nullptr);

}  // namespace engine
