#include "SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>

#include "BoardNeighbours.h"
#include "Boards.h"
#include "Migrations.h"
#include "Moderation.h"
#include "SharedState.h"

namespace server {

// One connection with its prepared statements; used by one thread at a time.
class SqliteConnection : public SqlSession {
public:
    SqliteConnection(const std::filesystem::path& file, int cacheKiB) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close_v2(db_);
            throw StoreError("cannot open " + file.string() + ": " + message);
        }
        sqlite3_busy_timeout(db_, 5000);
        // WAL keeps readers off the writer's back; NORMAL sync still keeps every commit through a
        // crash of the server (only a power cut can cost the last commits).
        Exec("PRAGMA journal_mode = WAL");
        Exec("PRAGMA synchronous = NORMAL");
        // No memory map: under a mix of reads and uploads the connections keep remapping the
        // file, which costs more than the copies into each connection's page cache save.
        Exec("PRAGMA cache_size = -" + std::to_string(cacheKiB));
    }

    ~SqliteConnection() override {
        for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        sqlite3_close_v2(db_);
    }

    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* Handle() { return db_; }

    void Exec(const std::string& sql) override {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            throw StoreError("sqlite: " + message);
        }
    }

    std::vector<SqlRow> Run(const SqlText& text) override {
        sqlite3_stmt* statement = Prepare(text.Sql());
        // Resets the statement however this ends, so it never holds a read snapshot open.
        struct Reset {
            sqlite3_stmt* s;
            ~Reset() {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } reset{statement};
        const auto& params = text.Params();
        for (std::size_t i = 0; i < params.size(); ++i) {
            int index = static_cast<int>(i + 1);
            int rc;
            if (!params[i].text) {
                rc = sqlite3_bind_null(statement, index);
            } else if (params[i].isInteger) {
                rc = sqlite3_bind_int64(statement, index, std::stoll(*params[i].text));
            } else {
                rc = sqlite3_bind_text(statement, index, params[i].text->data(),
                                       static_cast<int>(params[i].text->size()), SQLITE_STATIC);
            }
            if (rc != SQLITE_OK) Fail("bind");
        }
        std::vector<SqlRow> rows;
        int columns = sqlite3_column_count(statement);
        for (;;) {
            int rc = sqlite3_step(statement);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) Fail("step");
            SqlRow row(columns);
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(statement, c) == SQLITE_NULL) continue;
                const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                row[c] = std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    static constexpr std::size_t STATEMENT_CACHE = 256;

    sqlite3_stmt* Prepare(const std::string& sql) {
        auto found = statements_.find(sql);
        if (found != statements_.end()) return found->second;
        // Statement shapes depend on which keys a request asks for; a bounded cache keeps odd
        // mixes from growing it without end.
        if (statements_.size() >= STATEMENT_CACHE) {
            for (auto& [text, statement] : statements_) sqlite3_finalize(statement);
            statements_.clear();
        }
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                               nullptr) != SQLITE_OK) {
            Fail("prepare");
        }
        statements_.emplace(sql, statement);
        return statement;
    }

    [[noreturn]] void Fail(const char* what) {
        throw StoreError(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_));
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

namespace {

constexpr int WRITER_CACHE_KIB = 16384;
// A reader's cache is emptied by every commit of the writer; it mostly keeps the upper levels
// of the indexes between uploads.
constexpr int READER_CACHE_KIB = 2048;

// Made before the database is opened, so the folder exists for it.
std::filesystem::path LockBeside(const std::filesystem::path& file) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    return file.string() + ".server-lock";
}

std::uint64_t NewStoreSerial() {
    static std::atomic<std::uint64_t> next = 1;
    return next++;
}

// Runs body inside a transaction on the connection, rolling back if it throws.
template <typename Body>
auto InTransaction(SqliteConnection& connection, const char* begin, Body&& body) {
    connection.Run(SqlText(Dialect::Sqlite, begin));
    try {
        auto result = body();
        connection.Run(SqlText(Dialect::Sqlite, "COMMIT"));
        return result;
    } catch (...) {
        try {
            connection.Run(SqlText(Dialect::Sqlite, "ROLLBACK"));
        } catch (const StoreError&) {
            // The transaction is gone already; the first error is the one worth reporting.
        }
        throw;
    }
}

}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& file, Role role) : file_(file), serial_(NewStoreSerial()) {
    const std::filesystem::path lock = LockBeside(file);
    if (role == Role::Server) serverLock_.emplace(lock);
    // SQLite counts its memory under one process-wide mutex on every allocation, which all the
    // reader threads would queue on. Only possible before SQLite starts; later calls fail harmlessly.
    static std::once_flag noMemoryStatistics;
    std::call_once(noMemoryStatistics, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    writer_ = std::make_unique<SqliteConnection>(file, WRITER_CACHE_KIB);
    InTransaction(*writer_, "BEGIN IMMEDIATE", [&] { return ApplyMigrations(*writer_, Dialect::Sqlite); });
    // Replaces the automatic checkpoint, which would run inside an upload's commit.
    sqlite3_wal_hook(writer_->Handle(), &SqliteStore::WalCommitted, this);
    checkpointer_ = std::thread([this] { CheckpointLoop(); });
}

SqliteStore::~SqliteStore() {
    {
        std::lock_guard lock(checkpointMutex_);
        stopping_ = true;
    }
    checkpointWanted_.notify_all();
    checkpointer_.join();
}

int SqliteStore::WalCommitted(void* store, sqlite3*, const char*, int pages) {
    constexpr int WAL_PAGES = 1000;
    if (pages >= WAL_PAGES) {
        auto* self = static_cast<SqliteStore*>(store);
        std::lock_guard lock(self->checkpointMutex_);
        self->walIsLong_ = true;
        self->checkpointWanted_.notify_one();
    }
    return SQLITE_OK;
}

void SqliteStore::CheckpointLoop() {
    SqliteConnection connection(file_, READER_CACHE_KIB);
    std::unique_lock lock(checkpointMutex_);
    while (!stopping_) {
        checkpointWanted_.wait_for(lock, std::chrono::seconds(1), [&] { return walIsLong_ || stopping_; });
        if (stopping_) break;
        walIsLong_ = false;
        lock.unlock();
        // Passive: copies what no reader still needs, and never makes a reader or the writer wait.
        sqlite3_wal_checkpoint_v2(connection.Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
        // While readers keep the log from being emptied, each try copies little: a pause between
        // tries keeps the checkpoints from eating the cores the requests need.
        checkpointWanted_.wait_for(lock, std::chrono::milliseconds(250), [&] { return stopping_; });
    }
}

// Uploads that arrive while one is being written wait and then go together, each in a savepoint
// of one shared transaction: one commit for many uploads, and still one failing alone. Each
// waiter is woken once, when its upload is done or when its thread is to write the next batch:
// waking them all at every commit had them queue on the mutex only to sleep again.
void SqliteStore::Upload(const ScoreUpload& upload) {
    PendingUpload mine;
    mine.upload = &upload;
    std::unique_lock lock(queueMutex_);
    queue_.push_back(&mine);
    if (writing_) {
        mine.wake.wait(lock, [&] { return mine.done || mine.leads; });
    } else {
        writing_ = true;
        mine.leads = true;
    }
    if (!mine.done) {
        std::vector<PendingUpload*> batch;
        batch.swap(queue_);
        lock.unlock();
        WriteBatch(batch);
        lock.lock();
        // Notified under the lock: a waiter cannot return, and take its condition with it,
        // before the lock is let go.
        for (PendingUpload* pending : batch) {
            pending->done = true;
            if (pending != &mine) pending->wake.notify_one();
        }
        if (queue_.empty()) {
            writing_ = false;
        } else {
            queue_.front()->leads = true;
            queue_.front()->wake.notify_one();
        }
    }
    lock.unlock();
    if (mine.error) std::rethrow_exception(mine.error);
}

void SqliteStore::WriteBatch(const std::vector<PendingUpload*>& batch) {
    std::lock_guard lock(writerMutex_);
    std::vector<std::optional<StoredScores>> stored(batch.size());
    try {
        InTransaction(*writer_, "BEGIN IMMEDIATE", [&] {
            for (std::size_t i = 0; i < batch.size(); ++i) {
                writer_->Exec("SAVEPOINT upload");
                try {
                    stored[i] = UploadScores(*writer_, Dialect::Sqlite, *batch[i]->upload);
                    writer_->Exec("RELEASE upload");
                } catch (const StoreError&) {
                    batch[i]->error = std::current_exception();
                    writer_->Exec("ROLLBACK TO upload");
                    writer_->Exec("RELEASE upload");
                }
            }
            return true;
        });
    } catch (...) {
        // Whatever went wrong, every upload of the batch hears of it and the next batch still runs.
        for (PendingUpload* pending : batch) pending->error = std::current_exception();
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (!batch[i]->error && stored[i]) topLists_.Uploaded(*batch[i]->upload, *stored[i]);
    }
}

void SqliteStore::UploadMany(const std::vector<ScoreUpload>& uploads) {
    std::lock_guard lock(writerMutex_);
    auto stored = InTransaction(*writer_, "BEGIN IMMEDIATE", [&] {
        std::vector<StoredScores> rows;
        for (const ScoreUpload& upload : uploads) rows.push_back(UploadScores(*writer_, Dialect::Sqlite, upload));
        return rows;
    });
    for (std::size_t i = 0; i < uploads.size(); ++i) topLists_.Uploaded(uploads[i], stored[i]);
}

void SqliteStore::Administer(const std::function<void(SqlSession&, Dialect)>& work) {
    std::lock_guard lock(writerMutex_);
    InTransaction(*writer_, "BEGIN IMMEDIATE", [&] {
        work(*writer_, Dialect::Sqlite);
        RaiseEveryBoardVersion(*writer_);
        return true;
    });
}

TopList SqliteStore::Top(const TopQuery& query) {
    ReaderSlot& slot = MyReaderSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.connection) slot.connection = std::make_unique<SqliteConnection>(file_, READER_CACHE_KIB);
    SqliteConnection& reader = *slot.connection;
    try {
        // One snapshot for the version, the list and the caller's place. Only lists from the top
        // are kept: a page further down is asked for rarely.
        std::int64_t version = 0;
        const bool fromTop = query.from == 1;
        TopListCache::Players cached;
        TopList top = InTransaction(reader, "BEGIN", [&] {
            TopList read;
            version = ReadBoardVersion(reader, Dialect::Sqlite, query.board, query.level);
            cached = fromTop ? topLists_.Find(query, version) : nullptr;
            read.players = cached ? TopRows(cached) : TopRows(ReadTopPlayers(reader, Dialect::Sqlite, query));
            read.ownRank = ReadOwnRank(reader, Dialect::Sqlite, query);
            read.around = ReadAround(reader, Dialect::Sqlite, query, read.ownRank);
            read.owners = ReadOwners(reader, Dialect::Sqlite, query);
            return read;
        });
        if (!cached && fromTop) topLists_.Keep(query, top.players.Share(), version);
        return top;
    } catch (...) {
        // A connection that failed is not trusted with the next request.
        slot.connection.reset();
        throw;
    }
}

std::optional<std::string> SqliteStore::DeviceKey(const std::string& auth) {
    ReaderSlot& slot = MyReaderSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.connection) slot.connection = std::make_unique<SqliteConnection>(file_, READER_CACHE_KIB);
    try {
        return ReadDeviceKey(*slot.connection, Dialect::Sqlite, auth);
    } catch (...) {
        slot.connection.reset();
        throw;
    }
}

bool SqliteStore::Ping() {
    try {
        TopList ignored = Top({"", 1, "", {{1, SortType::HigherIsBetter}}, 1});
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

// On the writer's connection: the replay table is written by every request, and within this
// process the mutex orders them with the uploads instead of SQLite's busy waits.
bool SqliteStore::RememberSignature(const std::string& signature, std::int64_t nowMs, std::int64_t expiresAtMs) {
    std::lock_guard lock(writerMutex_);
    bool first = server::RememberSignature(*writer_, Dialect::Sqlite, signature, nowMs, expiresAtMs);
    if (sweeps_.Due(nowMs)) SweepSignatures(*writer_, Dialect::Sqlite, nowMs);
    return first;
}

StoreStats SqliteStore::Stats() {
    StoreStats stats;
    for (ReaderSlot& slot : readers_) {
        std::unique_lock lock(slot.mutex, std::try_to_lock);
        if (!lock.owns_lock()) {
            ++stats.connectionsOpen;
            ++stats.connectionsBusy;
        } else if (slot.connection) {
            ++stats.connectionsOpen;
        }
    }
    stats.connectionsLimit = static_cast<int>(READER_SLOTS);
    {
        std::lock_guard lock(writerMutex_);
        stats.signatures = CountSignatures(*writer_, Dialect::Sqlite);
    }
    stats.cacheHits = topLists_.Hits();
    stats.cacheMisses = topLists_.Misses();
    return stats;
}

SqliteStore::ReaderSlot& SqliteStore::MyReaderSlot() {
    // Remembers, per thread, its slot in the store it used last; a thread that moves to another
    // store (tests open many) draws a new slot there.
    thread_local std::uint64_t storeSerial = 0;
    thread_local std::size_t slot = 0;
    if (storeSerial != serial_) {
        storeSerial = serial_;
        slot = nextSlot_++ % READER_SLOTS;
    }
    return readers_[slot];
}

}  // namespace server
