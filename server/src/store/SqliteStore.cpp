#include "SqliteStore.h"

#include <sqlite3.h>

#include <string>
#include <unordered_map>

#include "Boards.h"

namespace server {

// One connection with its prepared statements; used by one thread at a time.
class SqliteConnection : public SqlSession {
public:
    explicit SqliteConnection(const std::filesystem::path& file) {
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
        Exec("PRAGMA mmap_size = 1073741824");
        Exec("PRAGMA cache_size = -16384");
    }

    ~SqliteConnection() override {
        for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        sqlite3_close_v2(db_);
    }

    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void Exec(const std::string& sql) {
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

    [[noreturn]] void Fail(const char* what) { throw StoreError(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_)); }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

namespace {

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

SqliteStore::SqliteStore(const std::filesystem::path& file) : file_(file) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    writer_ = std::make_unique<SqliteConnection>(file);
    for (const std::string& statement : BoardSchema(Dialect::Sqlite)) writer_->Exec(statement);
}

SqliteStore::~SqliteStore() = default;

void SqliteStore::Upload(const ScoreUpload& upload) {
    std::lock_guard lock(writerMutex_);
    InTransaction(*writer_, "BEGIN IMMEDIATE", [&] {
        UploadScores(*writer_, Dialect::Sqlite, upload);
        return true;
    });
}

TopList SqliteStore::Top(const TopQuery& query) {
    auto reader = TakeReader();
    TopList top = InTransaction(*reader, "BEGIN", [&] { return ReadTop(*reader, Dialect::Sqlite, query); });
    ReturnReader(std::move(reader));
    return top;
}

bool SqliteStore::Ping() {
    try {
        auto reader = TakeReader();
        reader->Run(SqlText(Dialect::Sqlite, "SELECT count(*) FROM key_counts WHERE 0"));
        ReturnReader(std::move(reader));
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

std::unique_ptr<SqliteConnection> SqliteStore::TakeReader() {
    {
        std::lock_guard lock(readersMutex_);
        if (!idleReaders_.empty()) {
            auto reader = std::move(idleReaders_.back());
            idleReaders_.pop_back();
            return reader;
        }
    }
    return std::make_unique<SqliteConnection>(file_);
}

void SqliteStore::ReturnReader(std::unique_ptr<SqliteConnection> reader) {
    std::lock_guard lock(readersMutex_);
    idleReaders_.push_back(std::move(reader));
}

}  // namespace server
