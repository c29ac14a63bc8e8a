/*
 * Sorts key values into buckets at several tiers, each tier splitting a bucket of the one before
 * into 256, so that a rank can be summed from counts instead of rows. AddBucketDeltas and
 * MergeBucketDeltas turn a changed value into count changes; BetterBuckets names the ranges to sum
 * for a value. Both sides share the same bucket arithmetic, so changing it makes counts already
 * stored meaningless.
 */
#include "RankBuckets.h"

#include <algorithm>
#include <tuple>

namespace server {
namespace {

// Flipping the sign bit makes unsigned order match signed order: the lowest value becomes 0, -1
// becomes 0x7FFFFFFF and 0 becomes 0x80000000. The result is never negative.
std::int64_t OrderPreserving(std::int32_t value) {
    return static_cast<std::int64_t>(static_cast<std::uint32_t>(value) ^ 0x80000000u);
}

// Tier 0 keeps the top 8 bits and each further tier 8 more, so value 0 is in bucket 128 at tier 0
// and 32768 at tier 1. Tiers past 3 would make the shift negative.
int TierShift(int tier) {
    return 24 - 8 * tier;
}

}  // namespace

void AddBucketDeltas(int key, std::optional<std::int32_t> oldValue, std::optional<std::int32_t> newValue,
                     std::vector<BucketDelta>& deltas) {
    if (oldValue == newValue) return;
    for (int tier = 0; tier < RANK_TIERS; ++tier) {
        if (oldValue) deltas.push_back({key, tier, OrderPreserving(*oldValue) >> TierShift(tier), -1});
        if (newValue) deltas.push_back({key, tier, OrderPreserving(*newValue) >> TierShift(tier), +1});
    }
}

std::vector<BucketDelta> MergeBucketDeltas(std::vector<BucketDelta> deltas) {
    auto place = [](const BucketDelta& d) { return std::tie(d.key, d.tier, d.bucket); };
    std::sort(deltas.begin(), deltas.end(), [&](const auto& a, const auto& b) { return place(a) < place(b); });
    std::vector<BucketDelta> merged;
    for (const BucketDelta& d : deltas) {
        if (!merged.empty() && place(merged.back()) == place(d)) {
            merged.back().delta += d.delta;
        } else {
            merged.push_back(d);
        }
    }
    // A small change stays inside its coarse buckets: from 5 to 6, the -1 and +1 cancel at tiers 0
    // to 2 and only tier 3 changes.
    std::erase_if(merged, [](const BucketDelta& d) { return d.delta == 0; });
    return merged;
}

std::array<BucketRange, RANK_TIERS> BetterBuckets(std::int32_t value, SortType type) {
    std::array<BucketRange, RANK_TIERS> ranges;
    std::int64_t u = OrderPreserving(value);
    for (int tier = 0; tier < RANK_TIERS; ++tier) {
        std::int64_t bucket = u >> TierShift(tier);
        std::int64_t firstSibling = (bucket >> 8) << 8;
        std::int64_t position = bucket - firstSibling;
        bool higher = type == SortType::HigherIsBetter;
        // Siblings ahead of the value's bucket, and those behind it together with its own.
        std::int64_t aheadCount = higher ? 255 - position : position;
        // Range ends are exclusive. The shorter side is read: with higher better and position 10,
        // 245 siblings are ahead and 11 are not, so the range covers those 11, to be taken from
        // the parent's count. Tier 0 has no parent and always reads ahead.
        if (tier == 0 || aheadCount <= 256 - aheadCount) {
            ranges[tier] =
                higher ? BucketRange{tier, bucket, firstSibling + 256} : BucketRange{tier, firstSibling - 1, bucket};
        } else {
            BucketRange behind = higher ? BucketRange{tier, firstSibling - 1, bucket + 1}
                                        : BucketRange{tier, bucket - 1, firstSibling + 256};
            behind.fromParent = true;
            behind.parent = bucket >> 8;
            ranges[tier] = behind;
        }
    }
    return ranges;
}

std::int32_t BetterValue(std::int32_t a, std::int32_t b, SortType type) {
    return type == SortType::HigherIsBetter ? std::max(a, b) : std::min(a, b);
}

}  // namespace server
