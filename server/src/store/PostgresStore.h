// Boards in PostgreSQL (or a database that speaks its protocol), through a pool of libpq
// connections with prepared statements. Writes go to the primary; reads may go to replicas.
#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "RecentWriters.h"
#include "Store.h"
#include "SweepSchedule.h"
#include "TopListCache.h"
#include "UploadFeed.h"

namespace server {

class PgConnection;

// A fixed number of connections to one address, opened as they are first needed. `setup` runs on
// each new connection.
class PgPool {
public:
    PgPool(std::string url, int size, std::string setup = {});
    ~PgPool();

    std::unique_ptr<PgConnection> Take();
    void Return(std::unique_ptr<PgConnection> connection);
    // A connection that failed is closed instead of returned; its place opens a new one.
    void Discard();

    int Open();
    int Busy();
    int Size() const { return size_; }

private:
    std::string url_;
    int size_;
    std::string setup_;
    int open_ = 0;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<PgConnection>> idle_;
};

class PostgresStore : public Store {
public:
    // replicaUrl empty: reads go to the primary too.
    PostgresStore(const std::string& url, const std::string& replicaUrl, int poolSize);
    ~PostgresStore() override;

    void Upload(const ScoreUpload& upload) override;
    void UploadMany(const std::vector<ScoreUpload>& uploads) override;
    TopList Top(const TopQuery& query) override;
    std::optional<std::string> DeviceKey(const std::string& auth) override;
    bool Ping() override;
    void Administer(const std::function<void(SqlSession&, Dialect)>& work) override;
    bool RememberSignature(const std::string& signature, std::int64_t nowMs, std::int64_t expiresAtMs) override;
    std::string Degraded() override;
    StoreStats Stats() override;

    // Where the primary is, for the start-up line (never the password).
    std::string Description() const { return description_; }

private:
    void UploadAll(std::span<const ScoreUpload> uploads, bool announce);
    TopList TopFrom(PgPool& pool, const TopQuery& query);
    bool ReplicaUsable();
    void ReplicaFailed(const std::string& reason);
    void ReplicaAnswered();

    std::unique_ptr<PgPool> primary_;
    std::unique_ptr<PgPool> replicas_;
    // The replay table's own connections, which do not wait for the WAL to reach the disk.
    std::unique_ptr<PgPool> signatures_;
    std::string description_;
    TopListCache topLists_;
    RecentWriters recentWriters_{std::chrono::milliseconds(5000)};
    // Last, so it stops before the cache it feeds goes.
    std::unique_ptr<UploadFeed> feed_;
    SweepSchedule sweeps_;

    // A replica that failed is left alone for a while; reads go to the primary meanwhile.
    std::mutex replicaMutex_;
    std::string replicaTrouble_;
    std::chrono::steady_clock::time_point replicaRetryAt_;
};

}  // namespace server
