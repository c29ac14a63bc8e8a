/*
 * Tells new signatures from repeated ones by reducing each to a 32-byte key, which also picks the
 * shard whose lock, set and expiry heap handle it. Expired keys are cleared only when a later call
 * lands on the same shard, so Size may count some that have run out.
 */
#include "ReplayGuard.h"

#include "Digest.h"

namespace server {
namespace {

int LowerHexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

ReplayGuard::Key ReplayGuard::KeyOf(std::string_view signature) {
    Key key{};
    // 64 lowercase hex digits pack into 32 bytes: "a3" gives 10 * 16 + 3 = 163. One other
    // character, uppercase included, sends the whole text to the hash below.
    if (signature.size() == 2 * key.size()) {
        bool hex = true;
        for (std::size_t i = 0; i < key.size() && hex; ++i) {
            int high = LowerHexValue(signature[2 * i]), low = LowerHexValue(signature[2 * i + 1]);
            hex = high >= 0 && low >= 0;
            key[i] = static_cast<unsigned char>(high * 16 + low);
        }
        if (hex) return key;
    }
    return Sha256(signature);
}

std::string ReplayGuard::KeyText(std::string_view signature) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    Key key = KeyOf(signature);
    std::string text;
    text.reserve(2 * key.size());
    for (unsigned char byte : key) {
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 15];
    }
    return text;
}

bool ReplayGuard::FirstSeen(std::string_view signature, std::int64_t nowMs, std::int64_t expiresAtMs) {
    Key key = KeyOf(signature);
    std::size_t spread;
    // These bytes follow the ones KeyHash reads, so the choice of shard does not skew the hashes
    // inside its table.
    std::memcpy(&spread, key.data() + sizeof spread, sizeof spread);
    Shard& shard = shards_[spread % SHARDS];
    std::lock_guard lock(shard.mutex);
    // An entry expiring exactly at nowMs still counts as seen.
    while (!shard.expiries.empty() && shard.expiries.top().atMs < nowMs) {
        shard.seen.erase(shard.expiries.top().key);
        shard.expiries.pop();
    }
    if (!shard.seen.insert(key).second) return false;
    shard.expiries.push({expiresAtMs, key});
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
