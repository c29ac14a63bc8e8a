#include "engine/storage/SqliteStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SqliteSchema.h"
#include "engine/storage/SqliteWriter.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Rides out the checkpointer's brief locks without letting a second copy of
// the game that holds the file freeze this one for long.
constexpr int kBusyTimeoutMs = 100;

struct Column {
    const char* name;
    const char* type;
    bool primaryKey;
};
constexpr Column kColumns[] = {
    {"key", "TEXT", true},   {"kind", "INTEGER", false}, {"ival", "INTEGER", false},
    {"fval", "REAL", false}, {"sval", "TEXT", false},
};

// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::string Utf8(const fs::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string Quoted(const fs::path& path) {
    return "'" + Utf8(path) + "'";
}

fs::path WithSuffix(fs::path path, std::string_view suffix) {
    path += std::string(suffix);
    return path;
}

// True when something is there; `ec` is set when it cannot be told (no permission).
bool Occupied(const fs::path& path, std::error_code& ec) {
    const fs::file_status status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        ec.clear();
        return false;
    }
    return !ec;
}

bool Occupied(const fs::path& path) {
    std::error_code ec;
    return Occupied(path, ec) || ec;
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
                   [&](sqlite3_stmt* row) { tables += (tableCount++ ? ", " : "") + ColumnText(row, 0); });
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

// Good: open and loaded. Bad: the file itself is not ours or is broken, and may
// be moved aside. Unavailable: the file may be fine but cannot be used now
// (permissions, a full or failing disk, another program holding it): it is
// left exactly as it is.
enum class Health { Good, Bad, Unavailable };

bool IsPermissionProblem(int systemErrno) {
    return systemErrno == EACCES || systemErrno == EPERM || systemErrno == EROFS;
}

Health Classify(int rc, int systemErrno) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return Health::Unavailable;
        case SQLITE_CANTOPEN:
            // No room, no permission, a failing disk: nothing says the file is bad.
            return IsPermissionProblem(systemErrno) || systemErrno == ENOSPC || systemErrno == EDQUOT ||
                           systemErrno == EIO || systemErrno == EMFILE || systemErrno == ENFILE
                       ? Health::Unavailable
                       : Health::Bad;
        default:
            return Health::Bad;
    }
}

struct Connection {
    sqlite3* db = nullptr;
    bool wal = false;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Close(); }

    void Close() {
        sqlite3_close_v2(db);
        db = nullptr;
        wal = false;
    }
};

// What to fix, for a problem that is the user's permissions rather than the file.
std::string PermissionHint(const fs::path& file, bool readable) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (::access(Utf8(folder).c_str(), W_OK | X_OK) != 0) {
        return "the folder " + Quoted(folder) + " must be readable and writable by you (chmod u+rwx " + Quoted(folder) +
               ")";
    }
    return readable ? "make it writable (chmod u+rw " + Quoted(file) + ")"
                    : "make it readable and writable by you (chmod u+rw " + Quoted(file) + ")";
}

// SQLite keeps its journal, WAL and shared memory in plain files beside the
// database; anything else there (a folder left by a backup tool) makes every
// open fail with a bare "disk I/O error".
std::string ForeignCompanion(const fs::path& file) {
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = WithSuffix(file, suffix);
        std::error_code ec;
        const fs::file_type type = fs::symlink_status(companion, ec).type();
        if (ec || type == fs::file_type::not_found || type == fs::file_type::regular) continue;
        return "cannot be opened: " + Quoted(companion) + " is " +
               (type == fs::file_type::directory ? "a folder" : "not a plain file") +
               " where SQLite keeps its own file; remove or rename it";
    }
    return {};
}

struct OpenResult {
    Health health = Health::Bad;
    std::string problem;
    bool readOnly = false;  // the file opened, but only for reading
};

// Opens `name`, checks it holds our table or nothing, creates the table if
// needed (unless only reading) and loads every value into `cache`.
// Warnings go to `warnings` when given (off the game's thread), else to the log.
void Warn(std::vector<std::string>* warnings, std::string text) {
    if (warnings) {
        warnings->push_back(std::move(text));
    } else {
        Log::Warning(text);
    }
}

OpenResult TryOpen(const std::string& name, bool readOnly, Connection& c, MemoryStore& cache,
                   std::vector<std::string>* warnings) {
    OpenResult result;
    auto failure = [&](int rc, std::string_view what) {
        const int systemErrno = c.db ? sqlite3_system_errno(c.db) : 0;
        std::string detail = c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc);
        if (IsPermissionProblem(systemErrno)) detail = std::strerror(systemErrno);
        result.problem = std::string(what) + " (" + detail + ")";
        result.health = Classify(rc, systemErrno);
        return result;
    };

    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    int rc = sqlite3_open_v2(name.c_str(), &c.db, flags, nullptr);
    if (rc != SQLITE_OK) return failure(rc, "cannot be opened");
    sqlite3_extended_result_codes(c.db, 1);
    sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
    if (!readOnly && sqlite3_db_readonly(c.db, "main") == 1) {
        result.health = Health::Unavailable;
        result.readOnly = true;
        result.problem = "is read-only";
        return result;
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
        result.problem = "is damaged (integrity check: " + verdict + ")";
        return result;
    }

    bool empty = false;
    rc = InspectSchema(c.db, empty, result.problem);
    if (rc != SQLITE_OK) return failure(rc, "cannot be read");
    if (!result.problem.empty()) return result;

    if (!readOnly) {
        // The page size only takes while the file is still empty, before the switch to WAL.
        if (empty) Query(c.db, "PRAGMA page_size = " + std::to_string(kPageSize));
        std::string mode;
        rc = Query(c.db, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* row) { mode = ColumnText(row, 0); });
        if (rc != SQLITE_OK) return failure(rc, "cannot be set up");
        c.wal = mode == "wal";
        if (!c.wal) {
            Warn(warnings, "Saved progress '" + name + "' cannot use a write-ahead log (journal mode '" + mode +
                               "'); saving will be slower.");
        }
        // Checkpoints are the background threads' job, never a commit's.
        rc = sqlite3_exec(c.db, "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0;", nullptr, nullptr,
                          nullptr);
        if (rc != SQLITE_OK) return failure(rc, "cannot be set up");
        if (empty) {
            rc = sqlite3_exec(c.db, kCreateSchema, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                OpenResult failed = failure(rc, "cannot be set up");
                sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
                return failed;
            }
        }
    }
    if (empty) {
        result.health = Health::Good;
        return result;
    }

    std::size_t skipped = 0;
    rc = Query(c.db, "SELECT key, kind, ival, fval, sval FROM kv", [&](sqlite3_stmt* row) {
        if (!LoadRow(row, cache)) ++skipped;
    });
    if (rc != SQLITE_OK) return failure(rc, (rc & 0xff) == SQLITE_CORRUPT ? "is damaged" : "cannot be read");
    if (skipped > 0) {
        Warn(warnings, "Saved progress '" + name + "': ignored " + std::to_string(skipped) + " unreadable value(s).");
    }
    result.health = Health::Good;
    return result;
}

OpenResult OpenChecked(const std::string& name, bool readOnly, Connection& c, MemoryStore& cache,
                       std::vector<std::string>* warnings = nullptr) {
    OpenResult result = TryOpen(name, readOnly, c, cache, warnings);
    if (result.health != Health::Good) {
        c.Close();
        cache.DeleteAll();
    }
    return result;
}

// A file name as a read-only SQLite URI that ignores any WAL it cannot attach to.
std::string ImmutableUri(const std::string& name) {
    std::string uri = "file:";
    for (const char ch : name) {
        if (ch == '%' || ch == '?' || ch == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(ch));
            uri += escaped;
        } else {
            uri += ch;
        }
    }
    return uri + "?mode=ro&immutable=1";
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
    ec.clear();
    if (Occupied(to, ec)) return MoveResult::Taken;
    if (ec) return MoveResult::Failed;
    fs::rename(from, to, ec);
    return ec ? MoveResult::Failed : MoveResult::Moved;
}

// Moves `file` and its companions to a free name beside it; returns where it went.
std::optional<fs::path> Quarantine(const fs::path& file, std::error_code& ec) {
    const std::string base = Utf8(file.filename()) + ".corrupt-" + Timestamp();
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const std::string name = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        const fs::path target = file.parent_path() / fs::path(std::u8string(name.begin(), name.end()));
        // A name that cannot even be looked at (a folder without search permission)
        // is no reason to try a thousand others: say what is wrong.
        bool free = !Occupied(target, ec);
        for (const char* suffix : kCompanionSuffixes) free = free && !ec && !Occupied(WithSuffix(target, suffix), ec);
        if (ec) return std::nullopt;
        if (!free) continue;

        const MoveResult result = MoveWithoutReplacing(file, target, ec);
        if (result == MoveResult::Taken) continue;
        if (result == MoveResult::Failed) return std::nullopt;
        for (const char* suffix : kCompanionSuffixes) {
            const fs::path companion = WithSuffix(file, suffix);
            std::error_code companionError;
            if (!Occupied(companion, companionError)) continue;
            // A stale WAL left beside the fresh file would be replayed into it.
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

bool SameValue(const MemoryStore::Value& a, const MemoryStore::Value& b) {
    if (a.index() != b.index()) return false;
    // Bitwise, so that a NaN equals itself.
    if (const float* real = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*real) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

bool SameValues(const MemoryStore& a, const MemoryStore& b) {
    if (a.Size() != b.Size()) return false;
    for (const std::string& key : a.Keys()) {
        const MemoryStore::Value* other = b.Find(key);
        if (!other || !SameValue(*a.Find(key), *other)) return false;
    }
    return true;
}

// A log with something in it: what it holds is part of the saved progress.
bool HasLog(const fs::path& file) {
    std::error_code ec;
    const fs::path wal = WithSuffix(file, "-wal");
    return fs::is_regular_file(fs::symlink_status(wal, ec)) && fs::file_size(wal, ec) > 0 && !ec;
}

// Copies of the file and its log, more than this in all, are not made just to read them.
constexpr std::uintmax_t kMostCopiedToRead = std::uintmax_t{64} << 20;

// SQLite reads a log only through a shared-memory file beside it, which a
// folder it may not write in, or a full disk, does not let it make: a copy of
// the file and its log in a folder of our own reads whole, and the original
// is not touched.
OpenResult ReadCopy(const fs::path& file, MemoryStore& cache) {
    OpenResult result;
    result.problem = "cannot be copied to be read";
    std::error_code ec;
    const fs::path wal = WithSuffix(file, "-wal");
    const std::uintmax_t fileBytes = fs::file_size(file, ec);
    if (ec) return result;
    const std::uintmax_t logBytes = fs::file_size(wal, ec);
    if (ec || fileBytes + logBytes > kMostCopiedToRead) return result;
    std::string pattern = Utf8(fs::temp_directory_path(ec) / "tarnwick-read-XXXXXX");
    if (ec || !::mkdtemp(pattern.data())) return result;
    const fs::path folder(pattern);
    const fs::path copy = folder / "store.db";
    if (fs::copy_file(file, copy, ec) && fs::copy_file(wal, WithSuffix(copy, "-wal"), ec)) {
        Connection c;
        std::vector<std::string> ignored;  // about the copy, not the file
        result = OpenChecked(Utf8(copy), false, c, cache, &ignored);
    }
    fs::remove_all(folder, ec);
    return result;
}

// Reads `file` without writing to it: as it is, else through a copy with its
// log, else the file alone (sets `withoutLog` when a log was left unread).
OpenResult ReadOnly(const fs::path& file, MemoryStore& cache, bool& withoutLog) {
    const std::string name = Utf8(file);
    Connection c;
    const bool hasLog = HasLog(file);
    OpenResult reading = OpenChecked(name, true, c, cache);
    if (reading.health != Health::Good && hasLog) reading = ReadCopy(file, cache);
    if (reading.health != Health::Good) {
        reading = OpenChecked(ImmutableUri(name), true, c, cache);
        withoutLog = reading.health == Health::Good && hasLog;
    }
    return reading;
}

// What the player can do so that the file can be written again, if it is plain.
std::string FixFor(const fs::path& file, const std::string& problem, bool readable) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (const int error : {EACCES, EPERM, EROFS}) {
        if (problem.find(std::strerror(error)) != std::string::npos) return PermissionHint(file, readable);
    }
    if (problem.find("read-only") != std::string::npos || problem.find("readonly") != std::string::npos ||
        ::access(Utf8(folder).c_str(), W_OK | X_OK) != 0) {
        return PermissionHint(file, readable);
    }
    std::error_code ec;
    const fs::space_info space = fs::space(folder, ec);
    if (!ec && space.available < (std::uintmax_t{64} << 10)) return "make room on the disk";
    return {};
}

}  // namespace

SqliteStore::SqliteStore(fs::path path) : path_(std::move(path)) {}

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& file) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(file));
    const std::string name = Utf8(file);
    const std::string where = "Saved progress " + Quoted(file);

    if (file.empty()) {  // SQLite would take an empty name as a private temporary file
        Log::Error("Saved progress has no file name; progress will not be saved this session.");
        return store;
    }
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);  // a failure shows when opening

    Connection c;
    OpenResult opened;
    if (const std::string foreign = ForeignCompanion(file); !foreign.empty()) {
        opened.health = Health::Unavailable;
        opened.problem = foreign;
    } else if (fs::is_directory(file, ec)) {
        opened.problem = "is a folder, not a saved-progress file";
    } else {
        opened = OpenChecked(name, false, c, store->cache_);
    }
    if (opened.health == Health::Good) {
        store->StartWriter(std::exchange(c.db, nullptr));
        return store;
    }
    if (opened.health == Health::Bad && fs::is_regular_file(file, ec)) {
        // Only a file that does not even read as ours is moved aside.
        MemoryStore look;
        bool withoutLog = false;
        if (ReadOnly(file, look, withoutLog).health == Health::Good) opened.health = Health::Unavailable;
    }

    if (opened.health == Health::Unavailable) {
        // The file may well be fine: show what it holds, leave it as it is, and
        // save again as soon as it can be written.
        bool withoutLog = false;
        const OpenResult reading = ReadOnly(file, store->cache_, withoutLog);
        const bool read = reading.health == Health::Good;
        const std::string fix = FixFor(file, opened.problem + " " + reading.problem, read);
        if (read) {
            std::string problem = opened.problem;  // it could be read, just not as it is
            if (problem.rfind("cannot be read", 0) == 0) problem.replace(0, 14, "cannot be opened for writing");
            Log::Error(where + " " + problem +
                       ": the saved progress is shown and play goes on, but nothing new is saved until the file can "
                       "be written; saving is tried again as play goes on" +
                       (fix.empty() ? "" : "; to save again, " + fix) + ".");
            if (withoutLog) {
                Log::Warning(where + ": its log " + Quoted(WithSuffix(file, "-wal")) +
                             " cannot be read, so the last moves saved before the game last stopped are not shown; "
                             "they are kept in the log.");
            }
        } else {
            Log::Error(where + " " + opened.problem + ", and reading it fails too (it " + reading.problem +
                       "); it is left as it is" + (fix.empty() ? "" : "; to play with it again, " + fix) +
                       ". Progress will not be saved this session.");
        }
        store->StartWriter(nullptr);
        return store;
    }

    std::string why = where + " " + opened.problem;
    if (Occupied(file)) {
        if (auto moved = Quarantine(file, ec)) {
            store->quarantined_ = *moved;
            Log::Warning(where + " " + opened.problem + "; moved it to " + Quoted(*moved) +
                         " and starting with fresh progress.");
            opened = OpenChecked(name, false, c, store->cache_);
            if (opened.health == Health::Good) {
                store->StartWriter(std::exchange(c.db, nullptr));
                return store;
            }
            why = "A fresh saved-progress file at " + Quoted(file) + " " + opened.problem;
        } else {
            why += ", and it could not be moved aside (" + ec.message() + ")";
        }
    }
    Log::Error(why + "; progress will not be saved this session.");
    return store;
}

// Later tries write only over the very values shown at the start: anything
// else in the file (a log that could not be read then, another program's
// change) is kept rather than overwritten.
void SqliteStore::StartWriter(sqlite3* db) {
    auto connect = [file = path_, shown = cache_]() {
        SqliteWriter::Connection result;
        if (std::string foreign = ForeignCompanion(file); !foreign.empty()) {
            result.why = foreign;
            return result;
        }
        Connection c;
        MemoryStore held;
        const OpenResult opened = OpenChecked(Utf8(file), false, c, held, &result.warnings);
        if (opened.health != Health::Good) {
            result.why = opened.problem;
            result.tryAgain = opened.health == Health::Unavailable;
        } else if (!SameValues(held, shown)) {
            result.why = "now holds other progress than was shown at the start";
            result.tryAgain = false;
        } else {
            result.db = std::exchange(c.db, nullptr);
        }
        return result;
    };
    writer_ = SqliteWriter::Start(db, Utf8(path_), std::move(connect));
    Report();
}

bool SqliteStore::IsPersistent() const {
    return writer_ && writer_->Connected();
}

SqliteStore::~SqliteStore() {
    if (!writer_) return;
    HandOverFrame();
    const std::size_t unsaved = writer_->StopAndCountUnsaved();
    Report();
    if (unsaved > 0) {
        Log::Error(std::to_string(unsaved) + " value(s) could not be saved to the saved progress " + Quoted(path_) +
                   "; they are lost.");
    }
    writer_.reset();
}

void SqliteStore::WaitUntilWritten() {
    if (!writer_) return;
    HandOverFrame();
    writer_->WaitUntilWritten();
    Report();
}

// The frame that ended goes over whole, after the one before it is in the file:
// a frame waits only when saving is a whole frame behind.
void SqliteStore::BeginFrame() {
    if (!writer_) return;
    writer_->WaitFor(handedOverAtLastFrame_);
    HandOverFrame();
    handedOverAtLastFrame_ = writer_->HandedOver();
    Report();
}

void SqliteStore::HandOverFrame() {
    writer_->HandOver(std::exchange(frame_, {}));
}

void SqliteStore::Report() {
    for (SqliteWriter::Notice& notice : writer_->TakeNotices()) Log::Write(notice.level, notice.text);
}

int SqliteStore::GetInt(std::string_view key, int fallback) const {
    return cache_.GetInt(key, fallback);
}

float SqliteStore::GetFloat(std::string_view key, float fallback) const {
    return cache_.GetFloat(key, fallback);
}

std::string SqliteStore::GetString(std::string_view key, std::string_view fallback) const {
    return cache_.GetString(key, fallback);
}

bool SqliteStore::HasKey(std::string_view key) const {
    return cache_.HasKey(key);
}

// Game code may store the same value every frame; when it is already there
// there is nothing to write (a value whose commit failed is retried by the writer).
void SqliteStore::SetInt(std::string_view key, int value) {
    const MemoryStore::Value* current = cache_.Find(key);
    const int* same = current ? std::get_if<int>(current) : nullptr;
    if (same && *same == value) return;
    cache_.SetInt(key, value);
    Save(key);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    const MemoryStore::Value* current = cache_.Find(key);
    const float* same = current ? std::get_if<float>(current) : nullptr;
    // Bitwise, so that -0 replaces 0.
    if (same && std::bit_cast<std::uint32_t>(*same) == std::bit_cast<std::uint32_t>(value)) return;
    cache_.SetFloat(key, value);
    Save(key);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    const MemoryStore::Value* current = cache_.Find(key);
    const std::string* same = current ? std::get_if<std::string>(current) : nullptr;
    if (same && *same == value) return;
    cache_.SetString(key, value);
    Save(key);
}

void SqliteStore::DeleteKey(std::string_view key) {
    if (!cache_.HasKey(key)) return;
    cache_.DeleteKey(key);
    Save(key);
}

void SqliteStore::DeleteAll() {
    if (cache_.Size() == 0) return;
    cache_.DeleteAll();
    if (!writer_) return;
    frame_ = {};
    frame_.clearAll = true;
}

void SqliteStore::Save(std::string_view key) {
    if (!writer_) return;
    auto it = frame_.values.find(key);
    if (it == frame_.values.end()) it = frame_.values.emplace(std::string(key), std::nullopt).first;
    if (const MemoryStore::Value* value = cache_.Find(key)) {
        it->second = *value;
    } else {
        it->second.reset();
    }
}

}  // namespace engine
