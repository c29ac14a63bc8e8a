#include "OpenStore.h"

#include <stdexcept>

#include "SqliteStore.h"

namespace server {

StoreChoice OpenStore(const std::string& url, int /*poolSize*/) {
    if (url.starts_with("sqlite:")) {
        std::string path = url.substr(7);
        if (path.empty()) throw std::invalid_argument("--db sqlite: needs a path");
        return {std::make_unique<SqliteStore>(path), "SQLite " + path};
    }
    throw std::invalid_argument("--db must be sqlite:PATH or postgresql://...");
}

}  // namespace server
