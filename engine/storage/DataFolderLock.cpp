#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/resources/BoundedFile.h"

namespace engine {

DataFolderLock DataFolderLock::Acquire(const std::filesystem::path& folder) {
    DataFolderLock lock;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / kFileName;
    // Only a regular file will do: a FIFO in its place would block here, a folder cannot be locked for writing.
    FileProblem problem = FileProblem::None;
    std::string why;
    FileHandle handle = OpenRegularFile(file, O_RDWR | O_CREAT, 0600, &problem, &why);
    // In a folder that cannot be written the file a run left behind still locks (flock needs no write access).
    if (!handle && problem == FileProblem::Unreadable) handle = OpenRegularFile(file, O_RDONLY, 0);
    if (!handle) {
        lock.message_ = "cannot make the lock file: " + why +
                        "; without it another copy of the game could write over this one's progress. "
                        "Remove what is in its place, or give the game another folder with --data-dir";
        return lock;
    }
    lock.fd_ = handle.Release();
    if (::flock(lock.fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        char owner[32] = {};
        const ssize_t got = ::pread(lock.fd_, owner, sizeof owner - 1, 0);
        const std::string pid = got > 0 ? std::string(owner, static_cast<std::size_t>(got)) : std::string();
        ::close(lock.fd_);
        lock.fd_ = -1;
        if (error == EWOULDBLOCK) {
            lock.outcome_ = Outcome::InUse;
            lock.message_ = "another copy of the game" + (pid.empty() ? std::string() : " (process " + pid + ")") +
                            " is using the data folder '" + folder.string() +
                            "'; close it first, or give this one its own folder with --data-dir";
        } else {
            lock.message_ = "cannot lock '" + file.string() + "' (" + std::strerror(error) + ")";
        }
        return lock;
    }
    // Who holds it, for the message a second copy gives; a failure here changes nothing.
    const std::string pid = std::to_string(::getpid());
    if (::ftruncate(lock.fd_, 0) == 0 && ::pwrite(lock.fd_, pid.data(), pid.size(), 0) < 0) {
        // the lock holds without the number
    }
    lock.outcome_ = Outcome::Held;
    return lock;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

// The source keeps -1, so its destructor cannot close the descriptor handed on.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), outcome_(other.outcome_), message_(std::move(other.message_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        outcome_ = other.outcome_;
        message_ = std::move(other.message_);
    }
    return *this;
}

}  // namespace engine
