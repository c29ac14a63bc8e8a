/*
 * Opens plain files without getting stuck on pipes or devices, and reads them whole up to a byte
 * limit. OpenRegularFile checks the opened descriptor and hands it over in a FileHandle, which
 * closes it on destruction; ReadBoundedFile builds on it and reports failures through the problem
 * and message of its result.
 */
#include "engine/resources/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {
namespace {

std::string Quoted(const std::filesystem::path& file) {
    return "'" + file.string() + "'";
}

}  // namespace

FileHandle::~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so only one handle closes the descriptor.
FileHandle::FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    // Without this test, a self-move would close the descriptor and then keep its stale number.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileHandle OpenRegularFile(const std::filesystem::path& file, int flags, unsigned mode, FileProblem* problem,
                           std::string* message) {
    // The empty handle signals failure; callers may pass null for either detail.
    auto refuse = [&](FileProblem why, std::string text) {
        if (problem) *problem = why;
        if (message) *message = std::move(text);
        return FileHandle();
    };
    // Without O_NONBLOCK a FIFO with no writer (or, for writing, no reader) blocks here for good.
    int fd = -1;
    do {
        fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Saved at once, since building the message could change errno.
        const int error = errno;
        if (error == ENOENT) return refuse(FileProblem::Missing, Quoted(file) + " does not exist");
        // Opening a folder for writing fails here; opening one for reading succeeds and is caught
        // by the S_ISREG test below.
        if (error == EISDIR) return refuse(FileProblem::NotAFile, Quoted(file) + " is a folder");
        if (error == ENXIO || error == ENODEV) {
            return refuse(FileProblem::NotAFile, Quoted(file) + " is not a plain file");
        }
        return refuse(FileProblem::Unreadable, "cannot open " + Quoted(file) + " (" + std::strerror(error) + ")");
    }
    // From here on, every return closes the descriptor unless the handle is passed to the caller.
    FileHandle handle(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return refuse(FileProblem::Unreadable, "cannot examine " + Quoted(file) + " (" + std::strerror(errno) + ")");
    }
    if (!S_ISREG(info.st_mode)) {
        return refuse(FileProblem::NotAFile,
                      Quoted(file) + " is " + (S_ISDIR(info.st_mode) ? "a folder" : "not a plain file"));
    }
    const int status = ::fcntl(fd, F_GETFL);
    // Non-blocking mode was needed only for the open itself, so the caller gets the descriptor
    // without it.
    if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    if (problem) *problem = FileProblem::None;
    return handle;
}

FileRead ReadBoundedFile(const std::filesystem::path& file, std::size_t maxBytes) {
    FileRead read;
    FileHandle handle = OpenRegularFile(file, O_RDONLY, 0, &read.problem, &read.message);
    if (!handle) return read;
    auto tooLarge = [&] {
        read.problem = FileProblem::TooLarge;
        read.message = Quoted(file) + " is larger than " + std::to_string(maxBytes) + " bytes";
        return read;
    };
    struct stat info {};
    // Refuses a file already too large before reading it, which also keeps the reserve below
    // within maxBytes.
    if (::fstat(handle.Get(), &info) == 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();
    // The file may still grow while it is read: the bound holds for what is read, not what was declared.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[16384];
    for (;;) {
        // A read may return less than a full chunk; only 0 means the end of the file.
        const ssize_t got = ::read(handle.Get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            read.problem = FileProblem::Unreadable;
            read.message = "cannot read " + Quoted(file) + " (" + std::strerror(errno) + ")";
            return read;
        }
        if (got == 0) break;
        // Tested before appending, so exactly maxBytes is accepted. With a limit of 20000, a chunk
        // of 16384 fits, but 5000 more would make 21384 and the read is refused, with no partial
        // bytes in the result.
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) return tooLarge();
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    read.bytes = std::move(bytes);
    return read;
}

}  // namespace engine
