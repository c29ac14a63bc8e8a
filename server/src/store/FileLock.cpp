/*
 * Takes a non-blocking exclusive flock in the constructor and keeps it for as long as the
 * descriptor stays open; closing it in the destructor releases the lock.
 */
#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Store.h"

namespace server {

FileLock::FileLock(const std::filesystem::path& path) {
    descriptor_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor_ < 0) throw StoreError("cannot open the lock file " + path.string() + ": " + std::strerror(errno));
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        // close may overwrite errno, so it is saved first. The destructor won't run after a throw
        // here, hence the explicit close.
        int error = errno;
        ::close(descriptor_);
        descriptor_ = -1;
        if (error == EWOULDBLOCK) {
            throw StoreError("another server is using this SQLite database (it holds " + path.string() +
                             "); one SQLite file serves one server, several servers need PostgreSQL");
        }
        throw StoreError("cannot lock " + path.string() + ": " + std::strerror(error));
    }
}

FileLock::~FileLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace server
