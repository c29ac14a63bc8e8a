#include "PostgresStore.h"

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unordered_map>

#include "BoardNeighbours.h"
#include "Boards.h"
#include "Migrations.h"
#include "Moderation.h"
#include "PgConnect.h"
#include "SharedState.h"

namespace server {

// A store error that says whether running the transaction again may succeed.
class PgError : public StoreError {
public:
    PgError(const std::string& message, std::string state) : StoreError(message), state_(std::move(state)) {}
    // Serialization failures and deadlocks: PostgreSQL asks for a retry; distributed databases
    // that speak its protocol ask for them far more often.
    bool Retryable() const { return state_ == "40001" || state_ == "40P01"; }

private:
    std::string state_;
};

class PgConnection : public SqlSession {
public:
    explicit PgConnection(const std::string& url) : connection_(ConnectPostgres(url)) {
        if (!connection_ || PQstatus(connection_) != CONNECTION_OK) {
            std::string message = connection_ ? PQerrorMessage(connection_) : "out of memory";
            PQfinish(connection_);
            connection_ = nullptr;
            while (!message.empty() && message.back() == '\n') message.pop_back();
            throw StoreError("cannot connect to PostgreSQL: " + message);
        }
    }
    ~PgConnection() override { PQfinish(connection_); }
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    bool Healthy() const { return PQstatus(connection_) == CONNECTION_OK; }

    std::string Where() const {
        return std::string(PQuser(connection_)) + "@" + PQhost(connection_) + ":" + PQport(connection_) + "/" +
               PQdb(connection_);
    }

    // A plain statement without parameters (transaction control, schema).
    void Exec(const std::string& sql) override {
        Result result(PQexec(connection_, sql.c_str()));
        Check(result.get(), sql);
    }

    std::vector<SqlRow> Run(const SqlText& text) override {
        const std::string& name = Prepared(text);
        const auto& params = text.Params();
        std::vector<const char*> values;
        values.reserve(params.size());
        // A missing text becomes a null pointer, which libpq sends as SQL NULL. The pointers
        // borrow from text, which outlives the call.
        for (const SqlParam& p : params) values.push_back(p.text ? p.text->c_str() : nullptr);
        Result result(PQexecPrepared(connection_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                                     nullptr, 0));
        Check(result.get(), text.Sql());
        std::vector<SqlRow> rows;
        int count = PQntuples(result.get()), columns = PQnfields(result.get());
        rows.reserve(count);
        for (int r = 0; r < count; ++r) {
            SqlRow row(columns);
            for (int c = 0; c < columns; ++c) {
                if (!PQgetisnull(result.get(), r, c)) {
                    row[c] = std::string(PQgetvalue(result.get(), r, c),
                                         static_cast<std::size_t>(PQgetlength(result.get(), r, c)));
                }
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    struct Clear {
        void operator()(PGresult* result) const { PQclear(result); }
    };
    using Result = std::unique_ptr<PGresult, Clear>;

    static constexpr std::size_t STATEMENT_CACHE = 256;

    const std::string& Prepared(const SqlText& text) {
        auto found = statements_.find(text.Sql());
        if (found != statements_.end()) return found->second;
        if (statements_.size() >= STATEMENT_CACHE) {
            Exec("DEALLOCATE ALL");
            statements_.clear();
        }
        std::string name = "s" + std::to_string(++prepared_);
        Result result(
            PQprepare(connection_, name.c_str(), text.Sql().c_str(), static_cast<int>(text.Params().size()), nullptr));
        Check(result.get(), text.Sql());
        return statements_.emplace(text.Sql(), name).first->second;
    }

    // A null result counts as a fatal error, its message taken from the connection. Without an
    // SQLSTATE the state stays empty, so such an error is not retried.
    void Check(PGresult* result, const std::string& sql) {
        ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(connection_);
        while (!message.empty() && message.back() == '\n') message.pop_back();
        throw PgError("postgresql: " + message + " in: " + sql.substr(0, 120), state ? state : "");
    }

    PGconn* connection_ = nullptr;
    std::unordered_map<std::string, std::string> statements_;
    std::size_t prepared_ = 0;
};

PgPool::PgPool(std::string url, int size, std::string setup)
    : url_(std::move(url)), size_(size), setup_(std::move(setup)) {}
PgPool::~PgPool() = default;

std::unique_ptr<PgConnection> PgPool::Take() {
    std::unique_lock lock(mutex_);
    if (!returned_.wait_for(lock, std::chrono::seconds(10), [&] { return !idle_.empty() || open_ < size_; })) {
        throw StoreError("no PostgreSQL connection free for 10 s");
    }
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return connection;
    }
    ++open_;
    lock.unlock();
    try {
        auto connection = std::make_unique<PgConnection>(url_);
        if (!setup_.empty()) connection->Exec(setup_);
        return connection;
    } catch (...) {
        Discard();
        throw;
    }
}

void PgPool::Return(std::unique_ptr<PgConnection> connection) {
    if (!connection->Healthy()) {
        // Closed before the slot is freed, so a waiter's new connection replaces this one rather
        // than adding to it.
        connection.reset();
        Discard();
        return;
    }
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(connection));
    returned_.notify_one();
}

void PgPool::Discard() {
    std::lock_guard lock(mutex_);
    --open_;
    returned_.notify_one();
}

int PgPool::Open() {
    std::lock_guard lock(mutex_);
    return open_;
}

int PgPool::Busy() {
    std::lock_guard lock(mutex_);
    return open_ - static_cast<int>(idle_.size());
}

namespace {

// Holds a pooled connection for one job; a connection whose job threw may be mid-transaction,
// so it is closed rather than handed on.
class Lease {
public:
    explicit Lease(PgPool& pool) : pool_(pool), connection_(pool.Take()) {}
    ~Lease() {
        if (!connection_) return;
        if (done_) {
            pool_.Return(std::move(connection_));
        } else {
            connection_.reset();
            pool_.Discard();
        }
    }
    PgConnection& operator*() { return *connection_; }
    PgConnection* operator->() { return connection_.get(); }
    void Done() { done_ = true; }

private:
    PgPool& pool_;
    std::unique_ptr<PgConnection> connection_;
    bool done_ = false;
};

constexpr int UPLOAD_ATTEMPTS = 5;

}  // namespace

PostgresStore::PostgresStore(const std::string& url, const std::string& replicaUrl, int poolSize)
    : primary_(std::make_unique<PgPool>(url, poolSize)),
      signatures_(std::make_unique<PgPool>(url, std::max(2, poolSize / 2), "SET synchronous_commit = off")) {
    if (!replicaUrl.empty()) replicas_ = std::make_unique<PgPool>(replicaUrl, poolSize);
    Lease lease(*primary_);
    description_ = "PostgreSQL " + lease->Where();
    // Several servers may start at once against one database; the lock keeps their migrations
    // from racing. Databases without advisory locks simply go on without.
    lease->Exec("BEGIN");
    try {
        lease->Exec("SELECT pg_advisory_xact_lock(7405113)");
    } catch (const StoreError&) {
        lease->Exec("ROLLBACK");
        lease->Exec("BEGIN");
    }
    ApplyMigrations(*lease, Dialect::Postgres);
    lease->Exec("COMMIT");
    lease.Done();
    feed_ = std::make_unique<UploadFeed>(
        url, [this](const ScoreUpload& upload, const StoredScores& scores) { topLists_.Uploaded(upload, scores); });
    if (replicas_) {
        // A replica down at start is no reason not to serve: reads go to the primary until it is back.
        try {
            Lease replica(*replicas_);
            description_ += ", reads from " + replica->Where();
            replica.Done();
        } catch (const StoreError& error) {
            ReplicaFailed(error.what());
            description_ += ", replica unreachable for now";
        }
    }
}

PostgresStore::~PostgresStore() = default;

void PostgresStore::Upload(const ScoreUpload& upload) {
    UploadAll({&upload, 1}, true);
}

// Imports are not announced: a notice each would only make the other servers read their lists
// again, as the new board version makes them do anyway.
void PostgresStore::UploadMany(const std::vector<ScoreUpload>& uploads) {
    UploadAll(uploads, false);
}

void PostgresStore::UploadAll(std::span<const ScoreUpload> uploads, bool announce) {
    for (int attempt = 1;; ++attempt) {
        Lease lease(*primary_);
        try {
            lease->Exec("BEGIN");
            std::vector<StoredScores> stored;
            for (const ScoreUpload& upload : uploads) stored.push_back(UploadScores(*lease, Dialect::Postgres, upload));
            lease->Exec("COMMIT");
            lease.Done();
            for (std::size_t i = 0; i < uploads.size(); ++i) {
                topLists_.Uploaded(uploads[i], stored[i]);
                if (announce) feed_->Announce(UploadNotice(uploads[i], stored[i]));
                if (replicas_) recentWriters_.Wrote(uploads[i].auth);
            }
            return;
        } catch (const UploadRefused&) {
            // A refusal, not a failure: the connection is sound and goes back to the pool.
            lease->Exec("ROLLBACK");
            lease.Done();
            throw;
        } catch (const PgError& error) {
            if (!error.Retryable() || attempt == UPLOAD_ATTEMPTS) throw;
            lease->Exec("ROLLBACK");
            lease.Done();
        }
    }
}

void PostgresStore::Administer(const std::function<void(SqlSession&, Dialect)>& work) {
    Lease lease(*primary_);
    lease->Exec("BEGIN");
    try {
        work(*lease, Dialect::Postgres);
        RaiseEveryBoardVersion(*lease);
    } catch (...) {
        lease->Exec("ROLLBACK");
        lease.Done();
        throw;
    }
    lease->Exec("COMMIT");
    lease.Done();
}

TopList PostgresStore::Top(const TopQuery& query) {
    if (replicas_ && !recentWriters_.Recent(query.auth) && ReplicaUsable()) {
        try {
            TopList top = TopFrom(*replicas_, query);
            ReplicaAnswered();
            return top;
        } catch (const PgError& error) {
            // A read a standby cancelled for a conflict with its replay says nothing about its
            // health: that one read goes to the primary.
            if (!error.Retryable()) ReplicaFailed(error.what());
        } catch (const StoreError& error) {
            ReplicaFailed(error.what());
        }
    }
    return TopFrom(*primary_, query);
}

// One snapshot for the version, the list and the caller's place.
TopList PostgresStore::TopFrom(PgPool& pool, const TopQuery& query) {
    Lease lease(pool);
    lease->Exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    std::int64_t version = ReadBoardVersion(*lease, Dialect::Postgres, query.board, query.level);
    // Only lists from the top are kept: a page further down is asked for rarely.
    const bool fromTop = query.from == 1;
    TopListCache::Players cached = fromTop ? topLists_.Find(query, version) : nullptr;
    TopList top;
    top.players = cached ? TopRows(cached) : TopRows(ReadTopPlayers(*lease, Dialect::Postgres, query));
    top.ownRank = ReadOwnRank(*lease, Dialect::Postgres, query);
    top.around = ReadAround(*lease, Dialect::Postgres, query, top.ownRank);
    top.owners = ReadOwners(*lease, Dialect::Postgres, query);
    lease->Exec("COMMIT");
    lease.Done();
    if (!cached && fromTop) topLists_.Keep(query, top.players.Share(), version);
    return top;
}

bool PostgresStore::ReplicaUsable() {
    std::lock_guard lock(replicaMutex_);
    return replicaTrouble_.empty() || std::chrono::steady_clock::now() >= replicaRetryAt_;
}

void PostgresStore::ReplicaFailed(const std::string& reason) {
    std::lock_guard lock(replicaMutex_);
    if (replicaTrouble_.empty())
        std::fprintf(stderr, "tarnwick-server: replica failed, reading from the primary: %s\n", reason.c_str());
    replicaTrouble_ = reason;
    replicaRetryAt_ = std::chrono::steady_clock::now() + std::chrono::seconds(2);
}

void PostgresStore::ReplicaAnswered() {
    std::lock_guard lock(replicaMutex_);
    if (replicaTrouble_.empty()) return;
    replicaTrouble_.clear();
    std::fprintf(stderr, "tarnwick-server: replica answers again\n");
}

// From the primary: a key just registered there may not have reached a replica, and a get
// refused for it would look like someone else's.
std::optional<std::string> PostgresStore::DeviceKey(const std::string& auth) {
    Lease lease(*primary_);
    auto key = ReadDeviceKey(*lease, Dialect::Postgres, auth);
    lease.Done();
    return key;
}

// Answers for the primary only. A connection that fails SELECT 1 is closed, so a later ping can
// open a new one; with the pool used up, the answer can take 10 s.
bool PostgresStore::Ping() {
    try {
        Lease lease(*primary_);
        lease->Exec("SELECT 1");
        lease.Done();
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

bool PostgresStore::RememberSignature(const std::string& signature, std::int64_t nowMs, std::int64_t expiresAtMs) {
    Lease lease(*signatures_);
    bool first = server::RememberSignature(*lease, Dialect::Postgres, signature, nowMs, expiresAtMs);
    if (sweeps_.Due(nowMs)) SweepSignatures(*lease, Dialect::Postgres, nowMs);
    lease.Done();
    return first;
}

// As the last reads found it: a probe here could hang on a replica cut off the network for longer
// than a balancer waits for /healthz, and take a server out that serves well from the primary.
std::string PostgresStore::Degraded() {
    std::lock_guard lock(replicaMutex_);
    return replicaTrouble_.empty() ? std::string()
                                   : "replica unreachable, reading from the primary: " + replicaTrouble_;
}

StoreStats PostgresStore::Stats() {
    StoreStats stats;
    stats.connectionsOpen = primary_->Open();
    stats.connectionsBusy = primary_->Busy();
    stats.connectionsLimit = primary_->Size();
    Lease lease(*signatures_);
    stats.signatures = CountSignatures(*lease, Dialect::Postgres);
    lease.Done();
    stats.cacheHits = topLists_.Hits();
    stats.cacheMisses = topLists_.Misses();
    return stats;
}

}  // namespace server
