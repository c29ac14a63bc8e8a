#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Saves a store's values into its SQLite file on a thread of its own, so that a
// frame never waits for the disk: the owner hands over a frame's writes as one
// batch and returns; the worker commits whatever batches have come in, usually
// within a millisecond, in one transaction, so a batch is never split between
// commits and a killed process leaves all of it in the file or none. Checkpoints run on a further thread with its own
// connection, and the WAL is kept under a fixed size however fast values come. What the worker meets (failures,
// recoveries) is told through notices that the owner logs on its own thread.
class SqliteWriter {
public:
    struct Notice {
        LogLevel level;
        std::string text;
    };

    // What an attempt to open the file for writing gives: a connection ready
    // for the writer (WAL, table in place), or why there is none, and whether
    // it is worth trying again.
    struct Connection {
        sqlite3* db = nullptr;
        std::string why;
        bool tryAgain = true;
        std::vector<std::string> warnings;  // for the log
    };
    using Connector = std::function<Connection()>;

    // Takes the open connection (in WAL mode, table in place) and starts the
    // worker. Without one, or if it cannot be used, the worker keeps what is
    // handed over and calls `connect` now and then, never holding up a frame,
    // until a connection works; then it saves everything at once.
    static std::unique_ptr<SqliteWriter> Start(sqlite3* db, std::string file, Connector connect);
    // Commits what is still waiting (checkpointing first when the disk is full,
    // and retrying), folds the WAL back into the file and closes it.
    ~SqliteWriter();
    SqliteWriter(const SqliteWriter&) = delete;
    SqliteWriter& operator=(const SqliteWriter&) = delete;

    // Writes that reach the file together. A key without a value is deleted;
    // `clearAll` deletes every key first.
    struct Batch {
        bool clearAll = false;
        std::map<std::string, std::optional<MemoryStore::Value>, std::less<>> values;
        bool Empty() const { return !clearAll && values.empty(); }
        // Adds what comes after; the later value of a key wins.
        void Append(Batch later);
    };

    void HandOver(Batch batch);
    // Waits until every batch handed over so far is committed or its commit
    // (or the try to open the file for it) has failed.
    void WaitUntilWritten();
    // The same for the first `count` batches handed over; returns at once when
    // they are, or while the file cannot be written (not open, or the last
    // commit failed).
    void WaitFor(std::uint64_t count);
    std::uint64_t HandedOver() const { return handedOver_.load(std::memory_order_relaxed); }
    // False while the file cannot be written: what is handed over waits in memory.
    bool Connected() const { return connected_.load(std::memory_order_acquire); }
    std::vector<Notice> TakeNotices();
    // What is left unsaved once the worker has stopped (after the destructor's retries).
    std::size_t StopAndCountUnsaved();

    // The most the WAL is let grow to before a write waits for a checkpoint.
    static constexpr std::int64_t kWalFramesLimit = 512;

private:
    class Checkpointer;

    SqliteWriter(sqlite3* db, std::string file, Connector connect);
    // Makes `db` the writer's connection; false, with it closed, if it cannot be used.
    bool Attach(sqlite3* db, std::string& error);
    // On the worker, with the lock let go: tries to connect when it is time.
    void Reconnect(bool stopping);
    void Run();
    // One round: commits what is waiting (and what failed before); called and
    // left with the lock held, which it lets go of while it writes.
    void CommitWaiting(std::unique_lock<std::mutex>& lock, bool stopping = false);
    void Finish();
    bool Commit(const Batch& batch, std::string& error);
    bool WriteOne(const std::string& key, const std::optional<MemoryStore::Value>& value, std::string& error);
    void KeepWalSmall();
    void FreeSpace();
    void Note(LogLevel level, std::string text);
    void Failed(const std::string& error, std::size_t keys);
    void Recovered();

    sqlite3* db_ = nullptr;
    Connector connect_;
    std::chrono::steady_clock::time_point nextConnect_{};
    bool mayConnect_ = true;
    std::atomic<bool> connected_{false};
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    std::string file_;
    std::unique_ptr<Checkpointer> checkpointer_;
    // Set by SQLite's WAL hook after each commit, on the worker.
    std::int64_t walFrames_ = 0;
    std::size_t failedCommits_ = 0;
    std::atomic<bool> failing_{false};  // the last commit failed: frames do not wait for the next
    Batch failed_;                      // what the last commit could not save; tried again first

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    Batch pending_;
    std::atomic<std::uint64_t> handedOver_{0};  // batches so far
    std::atomic<std::uint64_t> attempted_{0};   // of those, the ones a commit has been tried for
    std::size_t unsavedAtStop_ = 0;
    bool stop_ = false;
    bool stopped_ = false;
    std::vector<Notice> notices_;
    std::atomic<bool> hasNotices_{false};  // spares each write a lock when there is nothing to tell
    std::thread thread_;                   // last, so it starts once everything above exists
};

}  // namespace engine
