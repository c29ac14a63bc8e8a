#include "ReplayGuard.h"

#include <functional>

namespace server {

bool ReplayGuard::FirstSeen(std::string_view signature, std::int64_t nowMs, std::int64_t expiresAtMs) {
    Shard& shard = shards_[std::hash<std::string_view>{}(signature) % SHARDS];
    std::lock_guard lock(shard.mutex);
    while (!shard.expiries.empty() && shard.expiries.top().atMs < nowMs) {
        shard.seen.erase(shard.expiries.top().signature);
        shard.expiries.pop();
    }
    std::string key(signature);
    if (!shard.seen.insert(key).second) return false;
    shard.expiries.push({expiresAtMs, std::move(key)});
    return true;
}

std::size_t ReplayGuard::Size() {
    std::size_t total = 0;
    for (Shard& shard : shards_) {
        std::lock_guard lock(shard.mutex);
        total += shard.seen.size();
    }
    return total;
}

}  // namespace server
