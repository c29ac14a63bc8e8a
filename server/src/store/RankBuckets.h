// Counted buckets that make "how many players are ahead of this value" cost a few hundred index
// steps instead of a walk over every better player.
//
// Each stored value v of a key adds 1 to four buckets, one per tier: the top 8 bits of v (as an
// order-preserving unsigned number), the top 16, the top 24 and all 32. The players strictly
// better than v are then, at every tier, the counts of v's later siblings under the same parent
// bucket: at most 255 buckets per tier.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "Store.h"

namespace server {

inline constexpr int RANK_TIERS = 4;

struct BucketDelta {
    int key = 1;
    int tier = 0;
    std::int64_t bucket = 0;
    std::int64_t delta = 0;
};

// Adds what moving key `key` from oldValue to newValue (either may be absent) changes.
void AddBucketDeltas(int key, std::optional<std::int32_t> oldValue, std::optional<std::int32_t> newValue,
                     std::vector<BucketDelta>& deltas);

// Sums deltas of the same bucket, drops those that cancel out, and sorts the rest so that
// concurrent writers always touch bucket rows in the same order.
std::vector<BucketDelta> MergeBucketDeltas(std::vector<BucketDelta> deltas);

// Buckets of one tier strictly between `above` and `below`. With `fromParent`, what is ahead is
// the parent bucket's count (tier - 1) less that range: whichever side of the value's bucket
// holds fewer siblings is summed, at most 128 of them.
struct BucketRange {
    int tier = 0;
    std::int64_t above = 0;
    std::int64_t below = 0;
    bool fromParent = false;
    std::int64_t parent = 0;
};

// The ranges whose counts add up to the number of values strictly better than `value`.
std::array<BucketRange, RANK_TIERS> BetterBuckets(std::int32_t value, SortType type);

// The better of two values of a key.
std::int32_t BetterValue(std::int32_t a, std::int32_t b, SortType type);

}  // namespace server
