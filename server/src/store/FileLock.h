// An exclusive lock on a file beside the database, held for the store's life: a second server on
// the same SQLite file would keep its own top lists and serve stale ones for good, so it is
// refused at start instead. The system drops the lock when the process ends, however it ends.
#pragma once
#include <filesystem>

namespace server {

class FileLock {
public:
    // Throws StoreError naming the file when another process holds the lock.
    explicit FileLock(const std::filesystem::path& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int descriptor_ = -1;
};

}  // namespace server
