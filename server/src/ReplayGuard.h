// Remembers the signatures accepted while their timestamps are still inside the clock window, so
// a captured request cannot be sent again.
#pragma once
#include <array>
#include <cstdint>
#include <mutex>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace server {

class ReplayGuard {
public:
    // True the first time `signature` is offered; false when it was seen and has not expired.
    // `expiresAtMs` is the server time after which the request would be refused as stale anyway.
    bool FirstSeen(std::string_view signature, std::int64_t nowMs, std::int64_t expiresAtMs);

    std::size_t Size();

private:
    static constexpr std::size_t SHARDS = 16;

    struct Expiry {
        std::int64_t atMs;
        std::string signature;
        bool operator>(const Expiry& other) const { return atMs > other.atMs; }
    };

    struct Shard {
        std::mutex mutex;
        std::unordered_set<std::string> seen;
        std::priority_queue<Expiry, std::vector<Expiry>, std::greater<>> expiries;
    };

    std::array<Shard, SHARDS> shards_;
};

}  // namespace server
