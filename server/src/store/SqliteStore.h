// Boards in one SQLite file: WAL, so readers never wait for the single writer; checkpoints run
// on a thread of their own, so no upload waits for one.
#pragma once
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Store.h"
#include "TopListCache.h"

struct sqlite3;

namespace server {

class SqliteConnection;

class SqliteStore : public Store {
public:
    explicit SqliteStore(const std::filesystem::path& file);
    ~SqliteStore() override;

    void Upload(const ScoreUpload& upload) override;
    void UploadMany(const std::vector<ScoreUpload>& uploads) override;
    TopList Top(const TopQuery& query) override;
    bool Ping() override;

private:
    struct PendingUpload {
        const ScoreUpload* upload = nullptr;
        bool done = false;
        std::exception_ptr error;
    };

    void WriteBatch(const std::vector<PendingUpload*>& batch);
    std::unique_ptr<SqliteConnection> TakeReader();
    void ReturnReader(std::unique_ptr<SqliteConnection> reader);
    void DropReader();
    void CheckpointLoop();
    static int WalCommitted(void* store, ::sqlite3* db, const char* name, int pages);

    std::filesystem::path file_;
    std::mutex writerMutex_;
    std::unique_ptr<SqliteConnection> writer_;

    std::mutex queueMutex_;
    std::condition_variable queueDone_;
    std::vector<PendingUpload*> queue_;
    bool writing_ = false;

    // Readers are capped near the number of cores: more would only wait for a core, each with a
    // page cache of its own.
    int maxReaders_;
    int openReaders_ = 0;
    std::mutex readersMutex_;
    std::condition_variable readerReturned_;
    std::vector<std::unique_ptr<SqliteConnection>> idleReaders_;

    TopListCache topLists_{std::chrono::milliseconds(0)};

    std::mutex checkpointMutex_;
    std::condition_variable checkpointWanted_;
    bool walIsLong_ = false;
    bool stopping_ = false;
    std::thread checkpointer_;
};

}  // namespace server
