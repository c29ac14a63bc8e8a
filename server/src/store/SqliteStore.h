// Boards in one SQLite file: WAL, so readers never wait for the single writer; checkpoints run
// on a thread of their own, so no upload waits for one.
#pragma once
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "FileLock.h"
#include "Store.h"
#include "SweepSchedule.h"
#include "TopListCache.h"

struct sqlite3;

namespace server {

class SqliteConnection;

class SqliteStore : public Store {
public:
    // A store that serves holds the file's server lock; the operator's commands work beside a
    // running server and take none.
    enum class Role { Server, Operator };
    explicit SqliteStore(const std::filesystem::path& file, Role role = Role::Server);
    ~SqliteStore() override;

    void Upload(const ScoreUpload& upload) override;
    void UploadMany(const std::vector<ScoreUpload>& uploads) override;
    TopList Top(const TopQuery& query) override;
    std::optional<std::string> DeviceKey(const std::string& auth) override;
    bool Ping() override;
    void Administer(const std::function<void(SqlSession&, Dialect)>& work) override;
    bool RememberSignature(const std::string& signature, std::int64_t nowMs, std::int64_t expiresAtMs) override;
    StoreStats Stats() override;

private:
    struct PendingUpload {
        const ScoreUpload* upload = nullptr;
        bool done = false;
        bool leads = false;  // its thread writes the next batch
        std::exception_ptr error;
        std::condition_variable wake;
    };

    // A reader connection of its own for each request thread, opened on its first read.
    struct ReaderSlot {
        std::mutex mutex;  // only ever contended when there are more threads than slots
        std::unique_ptr<SqliteConnection> connection;
    };

    void WriteBatch(const std::vector<PendingUpload*>& batch);
    ReaderSlot& MyReaderSlot();
    void CheckpointLoop();
    static int WalCommitted(void* store, ::sqlite3* db, const char* name, int pages);

    std::filesystem::path file_;
    std::optional<FileLock> serverLock_;
    std::mutex writerMutex_;
    std::unique_ptr<SqliteConnection> writer_;

    std::mutex queueMutex_;
    std::vector<PendingUpload*> queue_;
    bool writing_ = false;

    // One reader per thread: a shared pool made every get queue for a connection behind threads
    // that were themselves waiting for a core. Each reader keeps a small page cache, since any
    // commit empties it anyway.
    static constexpr std::size_t READER_SLOTS = 256;
    const std::uint64_t serial_;
    std::atomic<std::size_t> nextSlot_ = 0;
    std::array<ReaderSlot, READER_SLOTS> readers_;

    TopListCache topLists_;
    SweepSchedule sweeps_;

    std::mutex checkpointMutex_;
    std::condition_variable checkpointWanted_;
    bool walIsLong_ = false;
    bool stopping_ = false;
    std::thread checkpointer_;
};

}  // namespace server
