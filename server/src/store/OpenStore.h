// Picks the store a --db URL names.
#pragma once
#include <memory>
#include <string>

#include "Store.h"

namespace server {

struct StoreChoice {
    std::unique_ptr<Store> store;
    std::string description;  // for the start-up line: never a password
};

// sqlite:PATH or postgresql://... (also postgres://), with an optional PostgreSQL address for
// reads; throws StoreError when it cannot be opened,
// std::invalid_argument when the URL names no known store.
// `serves`: false for the operator's commands, which run beside a server on the same SQLite file.
StoreChoice OpenStore(const std::string& url, const std::string& replicaUrl, int poolSize, bool serves = true);

}  // namespace server
