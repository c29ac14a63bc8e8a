#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

// One component's entry of a cached template or scene file, laid out once for
// the field reader: every copy of the template reads the same entry. A value a
// field read from it is kept, so that the next copies are given it as it was
// read instead of reading it again.
class FieldEntry {
public:
    // Values whose reading depends on nothing but the entry's JSON; references
    // and template paths are read for every copy (what they name can change).
    using Kept = std::variant<std::monostate, int, float, bool, std::string, Vec3, Color, std::vector<int>,
                              std::vector<float>, std::vector<std::string>>;
    struct Key {
        std::string_view key;
        const nlohmann::json* value = nullptr;
    };
    // What the reader keeps one bit per key for.
    static constexpr std::size_t kMaxKeys = 64;

    // `entry` is a JSON object of at most kMaxKeys members, left as it is for as long as this lives.
    explicit FieldEntry(const nlohmann::json& entry);

    const Key* Keys() const { return keys_.data(); }
    std::size_t KeyCount() const { return keys_.size(); }
    std::uint64_t KeyLengths() const { return keyLengths_; }
    Kept& KeptFor(std::size_t key) const { return kept_[key]; }

    // One bit per key length (the last bit for every long one): most fields
    // asked for are not in an entry, and few have the length of a key that is.
    static constexpr std::uint64_t LengthBit(std::size_t length) { return std::uint64_t{1} << (length < 63 ? length : 63); }

private:
    std::vector<Key> keys_;  // in the object's order
    std::uint64_t keyLengths_ = 0;
    mutable std::vector<Kept> kept_;  // one per key
};

}  // namespace engine
