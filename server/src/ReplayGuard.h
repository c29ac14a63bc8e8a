// Remembers the signatures accepted while their timestamps are still inside the clock window, so
// a captured request cannot be sent again.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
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

    // The 32 bytes a signature is kept as, in lowercase hex, for a table of them.
    static std::string KeyText(std::string_view signature);

private:
    // Five minutes of a busy server are millions of entries: each is kept as 32 bytes, the
    // signature's own bytes (an HMAC in hex) or the SHA-256 of any other key.
    using Key = std::array<unsigned char, 32>;

    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            std::size_t hash;
            std::memcpy(&hash, key.data(), sizeof hash);
            return hash;
        }
    };

    struct Expiry {
        std::int64_t atMs;
        Key key;
        bool operator>(const Expiry& other) const { return atMs > other.atMs; }
    };

    // Many shards: fewer threads meet on one lock, and a shard's table grows in smaller steps.
    static constexpr std::size_t SHARDS = 64;

    struct Shard {
        std::mutex mutex;
        std::unordered_set<Key, KeyHash> seen;
        std::priority_queue<Expiry, std::vector<Expiry>, std::greater<>> expiries;
    };

    static Key KeyOf(std::string_view signature);

    std::array<Shard, SHARDS> shards_;
};

}  // namespace server
