#include "engine/storage/SqliteWriter.h"

#include <sqlite3.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <system_error>
#include <utility>

#include "engine/storage/SqliteSchema.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kCommitsPerCheckpoint = 500;
constexpr auto kCheckpointInterval = std::chrono::seconds(3);
// A failed commit is tried again this often (and at the next write), until it works.
constexpr auto kRetryInterval = std::chrono::milliseconds(500);
// At exit a failing commit is tried this many times, freeing space before each try.
constexpr int kStopAttempts = 4;
constexpr auto kStopRetryInterval = std::chrono::milliseconds(100);
// A file that could not be opened for writing is tried again this often, while there is something to save.
constexpr auto kConnectInterval = std::chrono::seconds(1);
// WAL frames hold a 1 KiB page and a 24-byte header.
constexpr std::int64_t kFrameBytes = kPageSize + 24;

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL rather than an empty text.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

// Space, or the disk's trouble: a checkpoint may give back what the WAL holds.
bool MayFreeSpace(int rc) {
    return (rc & 0xff) == SQLITE_FULL || (rc & 0xff) == SQLITE_IOERR;
}

}  // namespace

// Runs routine WAL checkpoints on its own connection and thread, so that
// copying pages back into the database and syncing it never holds up a commit.
class SqliteWriter::Checkpointer {
public:
    static std::unique_ptr<Checkpointer> Start(const std::string& file, std::string& error) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        // A first read attaches the connection to the WAL; a checkpoint alone might not.
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL; SELECT count(*) FROM sqlite_master;", nullptr, nullptr,
                              nullptr);
        if (rc != SQLITE_OK) {
            error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            sqlite3_close_v2(db);
            return nullptr;
        }
        try {
            return std::unique_ptr<Checkpointer>(new Checkpointer(db));
        } catch (const std::system_error& e) {
            error = e.what();
            sqlite3_close_v2(db);
            return nullptr;
        }
    }

    ~Checkpointer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
        sqlite3_close_v2(db_);
    }

    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Called by the writer after each commit.
    void NoteCommit() {
        if (commits_.fetch_add(1, std::memory_order_relaxed) + 1 == kCommitsPerCheckpoint) {
            // The worker never holds this lock across a checkpoint, so this waits
            // at most for it to reach its wait; without it the wake-up could be lost.
            { std::lock_guard lock(mutex_); }
            wake_.notify_one();
        }
    }

    // The first checkpoint error the worker met, once; SQLITE_OK otherwise.
    int TakeError() {
        if (error_.load(std::memory_order_relaxed) == SQLITE_OK) return SQLITE_OK;
        return error_.exchange(SQLITE_OK, std::memory_order_relaxed);
    }

private:
    explicit Checkpointer(sqlite3* db) : db_(db), thread_([this] { Run(); }) {}

    void Run() {
        bool reported = false;
        std::unique_lock lock(mutex_);
        while (!stop_) {
            wake_.wait_for(lock, kCheckpointInterval, [this] {
                return stop_ || commits_.load(std::memory_order_relaxed) >= kCommitsPerCheckpoint;
            });
            if (stop_ || commits_.exchange(0, std::memory_order_relaxed) == 0) continue;
            lock.unlock();
            // PASSIVE neither waits for the writer nor blocks it; frames written
            // meanwhile are left for the next round.
            const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && !reported) {
                reported = true;
                error_.store(rc, std::memory_order_relaxed);
            }
            lock.lock();
        }
    }

    sqlite3* db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::atomic<std::uint32_t> commits_{0};
    std::atomic<int> error_{SQLITE_OK};
    std::thread thread_;  // last, so it starts once everything above exists
};

std::unique_ptr<SqliteWriter> SqliteWriter::Start(sqlite3* db, std::string file, Connector connect) {
    return std::unique_ptr<SqliteWriter>(new SqliteWriter(db, std::move(file), std::move(connect)));
}

SqliteWriter::SqliteWriter(sqlite3* db, std::string file, Connector connect)
    : connect_(std::move(connect)), file_(std::move(file)) {
    if (db) {
        if (std::string error; !Attach(db, error)) {
            Note(LogLevel::Error, "Saved progress '" + file_ + "' cannot be written to (" + error +
                                      "); play goes on, and saving is retried.");
        }
    }
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error& e) {
        // Where there are no threads (a browser build without them) the values are saved as they come.
        Note(LogLevel::Warning, "Saved progress '" + file_ + "': saving on the game's own thread (" + e.what() + ").");
    }
}

bool SqliteWriter::Attach(sqlite3* db, std::string& error) {
    // The WAL file is cut back to this size whenever it starts over.
    const std::string limit = "PRAGMA journal_size_limit = " + std::to_string((kWalFramesLimit + 64) * kFrameBytes);
    sqlite3_exec(db, limit.c_str(), nullptr, nullptr, nullptr);
    for (auto [sql, statement] :
         {std::pair{kUpsertSql, &upsert_}, {kRemoveSql, &remove_}, {kRemoveAllSql, &removeAll_}}) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            for (sqlite3_stmt** s : {&upsert_, &remove_, &removeAll_}) {
                sqlite3_finalize(*s);
                *s = nullptr;
            }
            sqlite3_close_v2(db);
            return false;
        }
    }
    db_ = db;
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int frames) {
            static_cast<SqliteWriter*>(self)->walFrames_ = frames;
            return SQLITE_OK;
        },
        this);
    if (std::string mode; sqlite3_exec(
                              db_, "PRAGMA journal_mode",
                              [](void* out, int, char** values, char**) {
                                  *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                                  return 0;
                              },
                              &mode, nullptr) == SQLITE_OK &&
                          mode == "wal") {
        std::string why;
        checkpointer_ = Checkpointer::Start(file_, why);
        if (!checkpointer_) {
            Note(LogLevel::Warning, "Saved progress '" + file_ + "': no background checkpoints (" + why + ").");
        }
    }
    connected_.store(true, std::memory_order_release);
    return true;
}

void SqliteWriter::Reconnect(bool stopping) {
    if (!connect_ || !mayConnect_ || (!stopping && Clock::now() < nextConnect_)) return;
    nextConnect_ = Clock::now() + kConnectInterval;
    Connection c = connect_();
    for (std::string& warning : c.warnings) Note(LogLevel::Warning, std::move(warning));
    if (!c.db) {
        if (!c.tryAgain) {
            mayConnect_ = false;
            Note(LogLevel::Error, "Saved progress '" + file_ + "' " + c.why + "; it is left as it is, and " +
                                      "the progress of this session will not be saved.");
        }
        return;
    }
    std::string error;
    if (!Attach(c.db, error)) return;
    Note(LogLevel::Info, "Saved progress '" + file_ + "' can be written again; saving what was kept in memory.");
}

SqliteWriter::~SqliteWriter() {
    StopAndCountUnsaved();
    checkpointer_.reset();
    for (sqlite3_stmt* statement : {upsert_, remove_, removeAll_}) sqlite3_finalize(statement);
    if (!db_) return;
    sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close_v2(db_);
}

void SqliteWriter::Batch::Append(Batch later) {
    if (later.clearAll) {
        *this = std::move(later);
        return;
    }
    later.values.merge(values);  // keeps the later value of a key in both
    values = std::move(later.values);
}

void SqliteWriter::HandOver(Batch batch) {
    if (batch.Empty()) return;
    {
        std::unique_lock lock(mutex_);
        pending_.Append(std::move(batch));
        handedOver_.fetch_add(1, std::memory_order_relaxed);
        if (!thread_.joinable()) return CommitWaiting(lock);
    }
    wake_.notify_one();
}

void SqliteWriter::WaitUntilWritten() {
    const std::uint64_t count = HandedOver();
    std::unique_lock lock(mutex_);
    written_.wait(lock, [&] { return attempted_.load(std::memory_order_relaxed) >= count || stopped_; });
}

// Nothing is worth a wait while the file cannot be written: the worker may be
// busy trying to open it or to make room.
void SqliteWriter::WaitFor(std::uint64_t count) {
    auto stuck = [this] { return !Connected() || failing_.load(std::memory_order_relaxed); };
    if (attempted_.load(std::memory_order_acquire) >= count || stuck()) return;
    std::unique_lock lock(mutex_);
    written_.wait(lock, [&] { return attempted_.load(std::memory_order_relaxed) >= count || stopped_ || stuck(); });
}

std::vector<SqliteWriter::Notice> SqliteWriter::TakeNotices() {
    if (!hasNotices_.load(std::memory_order_acquire)) return {};
    std::lock_guard lock(mutex_);
    hasNotices_.store(false, std::memory_order_relaxed);
    return std::exchange(notices_, {});
}

std::size_t SqliteWriter::StopAndCountUnsaved() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) {
        thread_.join();
    } else if (!stopped_) {
        std::unique_lock lock(mutex_);
        for (int attempt = 0; attempt < kStopAttempts && !failed_.Empty(); ++attempt) {
            lock.unlock();
            std::this_thread::sleep_for(kStopRetryInterval);
            lock.lock();
            CommitWaiting(lock, true);
        }
        Finish();
    }
    std::lock_guard lock(mutex_);
    return unsavedAtStop_;
}

void SqliteWriter::Note(LogLevel level, std::string text) {
    std::lock_guard lock(mutex_);
    notices_.push_back({level, std::move(text)});
    hasNotices_.store(true, std::memory_order_release);
}

void SqliteWriter::Run() {
    Clock::time_point retryAt{};
    int stopAttempts = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        auto ready = [&] { return stop_ || !pending_.Empty(); };
        const bool hopeless = !db_ && !mayConnect_;
        if (failed_.Empty() || hopeless) {
            wake_.wait(lock, ready);
        } else {
            wake_.wait_until(lock, retryAt, ready);
        }
        const bool stopping = stop_;
        CommitWaiting(lock, stopping);
        if (stopping && pending_.Empty()) {
            if (failed_.Empty() || (!db_ && !mayConnect_) || ++stopAttempts >= kStopAttempts) break;
            retryAt = Clock::now() + kStopRetryInterval;
        } else if (!failed_.Empty()) {
            retryAt = db_ ? Clock::now() + kRetryInterval : nextConnect_;
        }
    }
    Finish();
}

void SqliteWriter::CommitWaiting(std::unique_lock<std::mutex>& lock, bool stopping) {
    // Newer values replace failed ones; clearing everything drops them.
    Batch batch = std::exchange(failed_, {});
    batch.Append(std::exchange(pending_, {}));
    const std::uint64_t covered = handedOver_.load(std::memory_order_relaxed);
    lock.unlock();

    if (!db_ && !batch.Empty()) Reconnect(stopping);
    std::string error;
    if (!db_) {
        // Kept for when the file can be written; the owner has said what is wrong.
        failed_ = std::move(batch);
    } else if (batch.Empty() || Commit(batch, error)) {
        if (failedCommits_) Recovered();
        KeepWalSmall();
    } else {
        Failed(error, batch.values.size());
        failed_ = std::move(batch);
    }
    if (checkpointer_) {
        if (const int rc = checkpointer_->TakeError(); rc != SQLITE_OK) {
            Note(LogLevel::Warning,
                 "Saved progress '" + file_ + "': background checkpoint failed (" + sqlite3_errstr(rc) + ").");
        }
    }

    lock.lock();
    attempted_.store(covered, std::memory_order_release);
    written_.notify_all();
}

void SqliteWriter::Finish() {
    unsavedAtStop_ = failed_.values.size() + (failed_.clearAll ? 1 : 0);
    stopped_ = true;
    written_.notify_all();
}

bool SqliteWriter::Commit(const Batch& batch, std::string& error) {
    auto attempt = [&] {
        int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK && batch.clearAll) {
            rc = sqlite3_step(removeAll_);
            sqlite3_reset(removeAll_);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        for (auto it = batch.values.begin(); rc == SQLITE_OK && it != batch.values.end(); ++it) {
            rc = WriteOne(it->first, it->second, error) ? SQLITE_OK : sqlite3_extended_errcode(db_);
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            if (error.empty()) error = sqlite3_errmsg(db_);
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return rc;
    };
    int rc = attempt();
    // A full disk: folding the WAL back and cutting it off gives its space back.
    if (rc != SQLITE_OK && MayFreeSpace(rc)) {
        FreeSpace();
        error.clear();
        rc = attempt();
    }
    if (rc != SQLITE_OK) return false;
    if (checkpointer_) checkpointer_->NoteCommit();
    return true;
}

bool SqliteWriter::WriteOne(const std::string& key, const std::optional<MemoryStore::Value>& value,
                            std::string& error) {
    sqlite3_stmt* statement = value ? upsert_ : remove_;
    int rc = BindText(statement, 1, key);
    if (value && rc == SQLITE_OK) {
        if (const int* number = std::get_if<int>(&*value)) {
            rc = sqlite3_bind_int(statement, 2, kIntKind);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(statement, 3, *number);
        } else if (const float* real = std::get_if<float>(&*value)) {
            // REAL turns -0 into 0 and NaN into NULL, so the exact bits go in ival;
            // fval keeps the value readable with the sqlite3 shell.
            rc = sqlite3_bind_int(statement, 2, kFloatKind);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(*real));
            if (rc == SQLITE_OK) rc = sqlite3_bind_double(statement, 4, static_cast<double>(*real));
        } else {
            rc = sqlite3_bind_int(statement, 2, kTextKind);
            if (rc == SQLITE_OK) rc = BindText(statement, 5, std::get<std::string>(*value));
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(statement) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_OK;
}

// The routine checkpoints keep up with play; only a flood of writes gets the
// WAL this far, and then it is folded back here before more goes in, so that
// the next commit starts it over.
void SqliteWriter::KeepWalSmall() {
    if (walFrames_ < kWalFramesLimit) return;
    for (int attempt = 0; attempt < 2000; ++attempt) {
        int logFrames = 0;
        int done = 0;
        const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &done);
        if (rc == SQLITE_OK && done >= logFrames) break;
        if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) break;
        // The routine checkpointer holds the file for its round: wait for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    walFrames_ = 0;
}

void SqliteWriter::FreeSpace() {
    sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void SqliteWriter::Failed(const std::string& error, std::size_t keys) {
    // One line per run of failures: a full disk would otherwise log every frame.
    failing_.store(true, std::memory_order_relaxed);
    if (failedCommits_++ == 0) {
        Note(LogLevel::Error, "Could not save " + std::to_string(keys) + " value(s) to the saved progress '" + file_ +
                                  "' (" + error +
                                  "); play goes on, the values are kept in memory and saving is retried.");
    }
}

void SqliteWriter::Recovered() {
    Note(LogLevel::Info, "Progress is being saved to '" + file_ + "' again after " + std::to_string(failedCommits_) +
                             " failed attempt(s).");
    failedCommits_ = 0;
    failing_.store(false, std::memory_order_relaxed);
}

}  // namespace engine
