// Boards in PostgreSQL (or a database that speaks its protocol), through a pool of libpq
// connections with prepared statements. Writes go to the primary; reads may go to replicas.
#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "Store.h"
#include "TopListCache.h"

namespace server {

class PgConnection;

// A fixed number of connections to one address, opened as they are first needed.
class PgPool {
public:
    PgPool(std::string url, int size);
    ~PgPool();

    std::unique_ptr<PgConnection> Take();
    void Return(std::unique_ptr<PgConnection> connection);
    // A connection that failed is closed instead of returned; its place opens a new one.
    void Discard();

private:
    std::string url_;
    int size_;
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

    // Where the primary is, for the start-up line (never the password).
    std::string Description() const { return description_; }

private:
    void UploadAll(std::span<const ScoreUpload> uploads);

    std::unique_ptr<PgPool> primary_;
    std::unique_ptr<PgPool> replicas_;
    std::string description_;
    // Other servers may write to the same database, so a kept list lives a second at most.
    TopListCache topLists_{std::chrono::milliseconds(1000)};
};

}  // namespace server
