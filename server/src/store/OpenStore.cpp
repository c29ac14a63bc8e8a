/*
 * Tells the kind of store from the URL's prefix, checks the arguments that go with it and opens
 * it.
 */
#include "OpenStore.h"

#include <stdexcept>

#include "PostgresStore.h"
#include "SqliteStore.h"

namespace server {

StoreChoice OpenStore(const std::string& url, const std::string& replicaUrl, int poolSize, bool serves) {
    bool postgres = url.starts_with("postgresql://") || url.starts_with("postgres://");
    // Checked before anything is opened, so a replica given with SQLite is refused rather than
    // ignored.
    if (!replicaUrl.empty() && !postgres) throw std::invalid_argument("--db-replica needs a PostgreSQL --db");
    if (url.starts_with("sqlite:")) {
        // Skips the 7 characters of the prefix: sqlite:boards.db gives boards.db.
        std::string path = url.substr(7);
        if (path.empty()) throw std::invalid_argument("--db sqlite: needs a path");
        return {std::make_unique<SqliteStore>(path, serves ? SqliteStore::Role::Server : SqliteStore::Role::Operator),
                "SQLite " + path};
    }
    if (postgres) {
        auto store = std::make_unique<PostgresStore>(url, replicaUrl, poolSize);
        // Taken before the move below, which leaves the pointer null.
        std::string description = store->Description();
        return {std::move(store), description};
    }
    throw std::invalid_argument("--db must be sqlite:PATH or postgresql://...");
}

}  // namespace server
