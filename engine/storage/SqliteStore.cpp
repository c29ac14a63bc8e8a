#include "engine/storage/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <iterator>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;
// Rides out the checkpointer's brief locks without letting a second copy of
// the game that holds the file freeze this one for long.
constexpr int kBusyTimeoutMs = 100;
constexpr std::uint32_t kCommitsPerCheckpoint = 500;
constexpr auto kCheckpointInterval = std::chrono::seconds(3);
// Rows are tiny, so small pages make each write append ~1 KiB to the WAL instead of ~4.
constexpr int kPageSize = 1024;

enum Kind : int { kIntKind = 1, kFloatKind = 2, kTextKind = 3 };

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

struct Column {
    const char* name;
    const char* type;
    bool primaryKey;
};
constexpr Column kColumns[] = {
    {"key", "TEXT", true}, {"kind", "INTEGER", false}, {"ival", "INTEGER", false},
    {"fval", "REAL", false}, {"sval", "TEXT", false},
};

// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::string Utf8(const fs::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string Quoted(const fs::path& path) { return "'" + Utf8(path) + "'"; }

fs::path WithSuffix(fs::path path, std::string_view suffix) {
    path += std::string(suffix);
    return path;
}

bool Occupied(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Runs one statement, handing each result row to `row`; returns the SQLite result code.
int Query(sqlite3* db, const std::string& sql, const std::function<void(sqlite3_stmt*)>& row = {}) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (row) row(statement);
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL rather than an empty text.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

enum class Health { Good, Bad, Unavailable };

// Busy, out of memory, disk trouble: nothing says the file itself is bad, so it is left alone.
Health Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
        case SQLITE_IOERR:
        case SQLITE_FULL:
            return Health::Unavailable;
        default:
            return Health::Bad;
    }
}

struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    bool wal = false;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Close(); }

    void Close() {
        for (sqlite3_stmt** statement : {&upsert, &remove, &removeAll}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        sqlite3_close_v2(db);
        db = nullptr;
        wal = false;
    }
};

bool LoadRow(sqlite3_stmt* row, MemoryStore& cache) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER) return false;
    const std::string key = ColumnText(row, 0);
    switch (sqlite3_column_int64(row, 1)) {
        case kIntKind: {
            if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) return false;
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
            cache.SetInt(key, static_cast<int>(value));
            return true;
        }
        case kFloatKind: {
            if (sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
                const sqlite3_int64 bits = sqlite3_column_int64(row, 2);
                if (bits < 0 || bits > std::numeric_limits<std::uint32_t>::max()) return false;
                cache.SetFloat(key, std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
                return true;
            }
            // A row without the exact bits: trust the readable value.
            const int type = sqlite3_column_type(row, 3);
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
            const double value = sqlite3_column_double(row, 3);
            if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return false;
            cache.SetFloat(key, static_cast<float>(value));
            return true;
        }
        case kTextKind:
            if (sqlite3_column_type(row, 4) != SQLITE_TEXT) return false;
            cache.SetString(key, ColumnText(row, 4));
            return true;
        default:
            return false;
    }
}

// Sets `empty` for a database without tables yet, and `wrong` when it holds something other than ours.
int InspectSchema(sqlite3* db, bool& empty, std::string& wrong) {
    std::string tables;
    int tableCount = 0;
    int rc = Query(db,
                   "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!' "
                   "ORDER BY name",
                   [&](sqlite3_stmt* row) {
                       tables += (tableCount++ ? ", " : "") + ColumnText(row, 0);
                   });
    if (rc != SQLITE_OK) return rc;
    int version = 0;
    rc = Query(db, "PRAGMA user_version", [&](sqlite3_stmt* row) { version = sqlite3_column_int(row, 0); });
    if (rc != SQLITE_OK) return rc;

    if (tableCount == 0 && version == 0) {
        empty = true;
        return SQLITE_OK;
    }
    if (tables != "kv") {
        wrong = "has the wrong schema (tables: " + (tableCount ? tables : std::string("none")) + ")";
        return SQLITE_OK;
    }
    if (version != kSchemaVersion) {
        wrong = "has the wrong schema (version " + std::to_string(version) + ")";
        return SQLITE_OK;
    }
    std::string expected;
    for (const Column& column : kColumns) {
        if (!expected.empty()) expected += ", ";
        expected += std::string(column.name) + " " + column.type + (column.primaryKey ? " PRIMARY KEY" : "");
    }
    std::string found;
    rc = Query(db, "PRAGMA table_info(kv)", [&](sqlite3_stmt* row) {
        if (!found.empty()) found += ", ";
        found += ColumnText(row, 1) + " " + ColumnText(row, 2) + (sqlite3_column_int(row, 5) ? " PRIMARY KEY" : "");
    });
    if (rc != SQLITE_OK) return rc;
    if (found != expected) wrong = "has the wrong schema (columns: " + found + ")";
    return SQLITE_OK;
}

// Opens `name` (a file, or ":memory:"), checks it holds our table or nothing,
// creates the table if needed and loads every value into `cache`.
Health TryOpen(const std::string& name, Connection& c, MemoryStore& cache, std::string& problem) {
    auto failure = [&](int rc, std::string_view what) {
        problem = std::string(what) + " (" + (c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc)) + ")";
        return Classify(rc);
    };
    const bool inMemory = name == ":memory:";

    int rc = sqlite3_open_v2(name.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return failure(rc, "cannot be opened");
    sqlite3_extended_result_codes(c.db, 1);
    sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
    if (sqlite3_db_readonly(c.db, "main") == 1) {
        problem = "cannot be written to";
        return Health::Bad;
    }

    std::string verdict;
    rc = Query(c.db, "PRAGMA quick_check(1)", [&](sqlite3_stmt* row) { verdict = ColumnText(row, 0); });
    if (rc != SQLITE_OK) {
        const int primary = rc & 0xff;
        return failure(rc, primary == SQLITE_NOTADB    ? "is not a SQLite database"
                           : primary == SQLITE_CORRUPT ? "is damaged"
                                                       : "cannot be read");
    }
    if (verdict != "ok") {
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // one log line
        problem = "is damaged (integrity check: " + verdict + ")";
        return Health::Bad;
    }

    bool empty = false;
    rc = InspectSchema(c.db, empty, problem);
    if (rc != SQLITE_OK) return failure(rc, "cannot be read");
    if (!problem.empty()) return Health::Bad;

    // The page size only takes while the file is still empty, before the switch to WAL.
    if (empty && !inMemory) Query(c.db, "PRAGMA page_size = " + std::to_string(kPageSize));
    std::string mode;
    rc = Query(c.db, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* row) { mode = ColumnText(row, 0); });
    if (rc != SQLITE_OK) return failure(rc, "cannot be set up");
    c.wal = mode == "wal";
    if (!c.wal && !inMemory) {
        Log::Warning("Settings file '" + name + "' cannot use a write-ahead log (journal mode '" + mode +
                     "'); saving will be slower.");
    }
    // Checkpoints are the worker thread's job, never a write's.
    rc = sqlite3_exec(c.db, "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(rc, "cannot be set up");
    if (empty) {
        rc = sqlite3_exec(c.db, kCreateSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Health health = failure(rc, "cannot be set up");
            sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
            return health;
        }
    }

    std::size_t skipped = 0;
    rc = Query(c.db, "SELECT key, kind, ival, fval, sval FROM kv", [&](sqlite3_stmt* row) {
        if (!LoadRow(row, cache)) ++skipped;
    });
    if (rc != SQLITE_OK) return failure(rc, (rc & 0xff) == SQLITE_CORRUPT ? "is damaged" : "cannot be read");
    if (skipped > 0) {
        Log::Warning("Settings file '" + name + "': ignored " + std::to_string(skipped) + " unreadable value(s).");
    }

    const unsigned flags = SQLITE_PREPARE_PERSISTENT;
    rc = sqlite3_prepare_v3(c.db, "INSERT OR REPLACE INTO kv(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5)",
                            -1, flags, &c.upsert, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(c.db, "DELETE FROM kv WHERE key = ?1", -1, flags, &c.remove, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(c.db, "DELETE FROM kv", -1, flags, &c.removeAll, nullptr);
    if (rc != SQLITE_OK) return failure(rc, "cannot be set up");
    return Health::Good;
}

Health OpenChecked(const std::string& name, Connection& c, MemoryStore& cache, std::string& problem) {
    problem.clear();
    const Health health = TryOpen(name, c, cache, problem);
    if (health != Health::Good) {
        c.Close();
        cache.DeleteAll();
    }
    return health;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return std::string(text, length);
}

enum class MoveResult { Moved, Taken, Failed };

// Plain rename() replaces an existing target; a hard link cannot, so link then unlink.
MoveResult MoveWithoutReplacing(const fs::path& from, const fs::path& to, std::error_code& ec) {
    fs::create_hard_link(from, to, ec);
    if (!ec) {
        fs::remove(from, ec);
        if (!ec) return MoveResult::Moved;
        std::error_code ignored;
        fs::remove(to, ignored);
        return MoveResult::Failed;
    }
    if (ec == std::errc::file_exists) return MoveResult::Taken;
    // No hard links here (or `from` is a folder): rename, having made sure the name is free.
    if (Occupied(to)) return MoveResult::Taken;
    ec.clear();
    fs::rename(from, to, ec);
    return ec ? MoveResult::Failed : MoveResult::Moved;
}

// Moves `file` and its companions to a free name beside it; returns where it went.
std::optional<fs::path> Quarantine(const fs::path& file, std::error_code& ec) {
    const std::string base = Utf8(file.filename()) + ".corrupt-" + Timestamp();
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const std::string name = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        const fs::path target = file.parent_path() / fs::path(std::u8string(name.begin(), name.end()));
        bool free = !Occupied(target);
        for (const char* suffix : kCompanionSuffixes) free = free && !Occupied(WithSuffix(target, suffix));
        if (!free) continue;

        const MoveResult result = MoveWithoutReplacing(file, target, ec);
        if (result == MoveResult::Taken) continue;
        if (result == MoveResult::Failed) return std::nullopt;
        for (const char* suffix : kCompanionSuffixes) {
            const fs::path companion = WithSuffix(file, suffix);
            if (!Occupied(companion)) continue;
            // A stale WAL left beside the fresh file would be replayed into it.
            std::error_code companionError;
            if (MoveWithoutReplacing(companion, WithSuffix(target, suffix), companionError) != MoveResult::Moved) {
                fs::remove(companion, companionError);
            }
        }
        ec.clear();
        return target;
    }
    ec = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
}

}  // namespace

// Runs WAL checkpoints on its own connection and thread, so that copying pages
// back into the database and syncing it never happens inside a write.
class SqliteStore::Checkpointer {
public:
    static std::unique_ptr<Checkpointer> Start(const std::string& file) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        // A first read attaches the connection to the WAL; a checkpoint alone might not.
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL; SELECT count(*) FROM sqlite_master;",
                                               nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Log::Warning("Settings file '" + file + "': no background checkpoints (" +
                         (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ").");
            sqlite3_close_v2(db);
            return nullptr;
        }
        try {
            return std::unique_ptr<Checkpointer>(new Checkpointer(db));
        } catch (const std::system_error& error) {
            Log::Warning("Settings file '" + file + "': no background checkpoints (" + error.what() + ").");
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

    // Called on the writer's thread after each commit.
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

SqliteStore::SqliteStore(fs::path path) : path_(std::move(path)) {}

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& file) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(file));
    const std::string name = Utf8(file);
    auto adopt = [&](Connection& c, bool persistent) {
        store->db_ = std::exchange(c.db, nullptr);
        store->upsert_ = std::exchange(c.upsert, nullptr);
        store->remove_ = std::exchange(c.remove, nullptr);
        store->removeAll_ = std::exchange(c.removeAll, nullptr);
        store->persistent_ = persistent;
        if (persistent && c.wal) {
            store->checkpointer_ = Checkpointer::Start(name);
            // Better a checkpoint inside some write than a WAL that grows all session.
            if (!store->checkpointer_) {
                sqlite3_exec(store->db_, "PRAGMA wal_autocheckpoint = 1000", nullptr, nullptr, nullptr);
            }
        }
    };

    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);  // a failure shows when opening

    Connection c;
    std::string problem = "has no name";
    // SQLite would take an empty name as a private temporary file.
    Health health = file.empty() ? Health::Unavailable : OpenChecked(name, c, store->cache_, problem);
    if (health == Health::Good) {
        adopt(c, true);
        return store;
    }

    std::string why = "Settings file " + Quoted(file) + " " + problem;
    if (health == Health::Bad && Occupied(file)) {
        if (auto moved = Quarantine(file, ec)) {
            store->quarantined_ = *moved;
            Log::Warning("Settings file " + Quoted(file) + " " + problem + "; moved it to " + Quoted(*moved) +
                         " and starting with fresh settings.");
            health = OpenChecked(name, c, store->cache_, problem);
            if (health == Health::Good) {
                adopt(c, true);
                return store;
            }
            why = "A fresh settings file at " + Quoted(file) + " " + problem;
        } else {
            why += ", and it could not be moved aside (" + ec.message() + ")";
        }
    }

    Log::Error(why + "; progress will not be saved this session.");
    if (OpenChecked(":memory:", c, store->cache_, problem) == Health::Good) {
        adopt(c, false);
    } else {
        Log::Error("No in-memory database either (" + problem + "); settings are kept in plain memory.");
    }
    return store;
}

SqliteStore::~SqliteStore() {
    if (db_ && !unsaved_.empty()) {
        for (auto it = unsaved_.begin(); it != unsaved_.end();) {
            it = Write(*it) ? unsaved_.erase(it) : std::next(it);
        }
        if (!unsaved_.empty()) {
            Log::Error(std::to_string(unsaved_.size()) + " setting(s) could not be saved to " + Quoted(path_) + " (" +
                       lastError_ + ").");
        }
    }
    checkpointer_.reset();
    for (sqlite3_stmt* statement : {upsert_, remove_, removeAll_}) sqlite3_finalize(statement);
    if (db_ && persistent_) sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close_v2(db_);
}

int SqliteStore::GetInt(std::string_view key, int fallback) const { return cache_.GetInt(key, fallback); }

float SqliteStore::GetFloat(std::string_view key, float fallback) const { return cache_.GetFloat(key, fallback); }

std::string SqliteStore::GetString(std::string_view key, std::string_view fallback) const {
    return cache_.GetString(key, fallback);
}

bool SqliteStore::HasKey(std::string_view key) const { return cache_.HasKey(key); }

// Game code may store the same value every frame; when it is already on disk
// there is nothing to write.
void SqliteStore::SetInt(std::string_view key, int value) {
    const MemoryStore::Value* current = cache_.Find(key);
    const int* same = current ? std::get_if<int>(current) : nullptr;
    if (same && *same == value && !IsUnsaved(key)) return;
    cache_.SetInt(key, value);
    Save(key);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    const MemoryStore::Value* current = cache_.Find(key);
    const float* same = current ? std::get_if<float>(current) : nullptr;
    // Bitwise, so that -0 replaces 0.
    if (same && std::bit_cast<std::uint32_t>(*same) == std::bit_cast<std::uint32_t>(value) && !IsUnsaved(key)) return;
    cache_.SetFloat(key, value);
    Save(key);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    const MemoryStore::Value* current = cache_.Find(key);
    const std::string* same = current ? std::get_if<std::string>(current) : nullptr;
    if (same && *same == value && !IsUnsaved(key)) return;
    cache_.SetString(key, value);
    Save(key);
}

void SqliteStore::DeleteKey(std::string_view key) {
    if (!cache_.HasKey(key) && !IsUnsaved(key)) return;
    cache_.DeleteKey(key);
    Save(key);
}

void SqliteStore::DeleteAll() {
    if (cache_.Size() == 0 && unsaved_.empty()) return;
    std::vector<std::string> keys = cache_.Keys();
    cache_.DeleteAll();
    if (!db_) return;
    if (Step(removeAll_)) {
        unsaved_.clear();
        Committed();
    } else {
        // Each key is now missing from the cache, so a retry deletes it.
        for (std::string& key : keys) unsaved_.insert(std::move(key));
        Failed("clear the settings");
    }
}

bool SqliteStore::IsUnsaved(std::string_view key) const {
    return !unsaved_.empty() && unsaved_.find(key) != unsaved_.end();
}

void SqliteStore::Save(std::string_view key) {
    if (!db_) return;
    if (Write(key)) {
        if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
        Committed();
    } else {
        unsaved_.emplace(key);
        Failed("save '" + std::string(key) + "'");
    }
}

// Writes the cached state of `key`: its value, or its absence.
bool SqliteStore::Write(std::string_view key) {
    const MemoryStore::Value* value = cache_.Find(key);
    sqlite3_stmt* statement = value ? upsert_ : remove_;
    int rc = BindText(statement, 1, key);
    if (value && rc == SQLITE_OK) {
        if (const int* number = std::get_if<int>(value)) {
            rc = sqlite3_bind_int(statement, 2, kIntKind);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(statement, 3, *number);
        } else if (const float* real = std::get_if<float>(value)) {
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
    if (rc != SQLITE_OK) {
        lastError_ = sqlite3_errstr(rc);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return false;
    }
    return Step(statement);
}

bool SqliteStore::Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    // Resetting ends the statement's transaction, so no lock outlives the call.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

void SqliteStore::Committed() {
    if (checkpointer_) {
        checkpointer_->NoteCommit();
        if (const int rc = checkpointer_->TakeError(); rc != SQLITE_OK) {
            Log::Warning("Settings file " + Quoted(path_) + ": background checkpoint failed (" + sqlite3_errstr(rc) +
                         ").");
        }
    }
    if (failedWrites_ == 0) return;
    // Saving works again: catch up on what failed before.
    while (!unsaved_.empty()) {
        auto it = unsaved_.begin();
        if (!Write(*it)) return;
        unsaved_.erase(it);
        if (checkpointer_) checkpointer_->NoteCommit();
    }
    Log::Info("Settings are being saved to " + Quoted(path_) + " again after " + std::to_string(failedWrites_) +
              " failed write(s).");
    failedWrites_ = 0;
}

void SqliteStore::Failed(std::string_view what) {
    // One line per run of failures: a full disk would otherwise log every frame.
    if (failedWrites_++ == 0) {
        Log::Error("Could not " + std::string(what) + " in " + Quoted(path_) + " (" + lastError_ +
                   "); play goes on and the value is kept in memory.");
    }
}

}  // namespace engine
