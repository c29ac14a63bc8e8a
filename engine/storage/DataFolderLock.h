#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// One copy of the game per data folder: two copies would each hold the
// progress in memory and write over each other's values key by key. The lock
// is an advisory lock on a small file in the folder, held for the life of the
// object and let go by the system however the process ends.
class DataFolderLock {
public:
    enum class Outcome {
        Held,     // this process owns the folder
        InUse,    // another process does: do not start
        Unusable  // the lock file cannot be made or locked (a folder in its place, a full disk): do not start either,
                  // or two copies could write over each other
    };

    static DataFolderLock Acquire(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Outcome Result() const { return outcome_; }
    // For InUse and Unusable: one sentence for the player.
    const std::string& Message() const { return message_; }

    static constexpr const char* kFileName = "lock";

private:
    DataFolderLock() = default;

    int fd_ = -1;
    Outcome outcome_ = Outcome::Unusable;
    std::string message_;
};

}  // namespace engine
