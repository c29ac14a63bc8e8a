#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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
    // The keys a field must take: all but "type" and "enabled", one bit each.
    std::uint64_t FieldKeys() const { return fieldKeys_; }
    Kept& KeptFor(std::size_t key) const { return kept_[key]; }

    // Where a name's key is among Keys(), if anywhere: kNone when no key has
    // the name's place in the table below, kSeveral when more than one has,
    // else the one key the name can be (the caller compares the two).
    static constexpr int kNone = -1;
    static constexpr int kSeveral = -2;
    int Candidate(std::string_view name) const { return slots_[SlotOf(name)]; }

    // One bit per key length (the last bit for every long one): most fields
    // asked for are not in an entry, and few have the length of a key that is.
    static constexpr std::uint64_t LengthBit(std::size_t length) {
        return std::uint64_t{1} << (length < 63 ? length : 63);
    }

private:
    // A field's name is looked for in every entry of every copy, and most
    // names are in none: one look in a small table settles nearly all of them.
    static constexpr std::size_t kSlots = 64;
    static std::size_t SlotOf(std::string_view name) {
        if (name.empty()) return 0;
        const auto first = static_cast<unsigned char>(name.front());
        const auto last = static_cast<unsigned char>(name.back());
        return (name.size() * 7 + first * 3 + last) % kSlots;
    }

    std::vector<Key> keys_;  // in the object's order
    std::uint64_t keyLengths_ = 0;
    std::uint64_t fieldKeys_ = 0;
    std::array<std::int8_t, kSlots> slots_;
    mutable std::vector<Kept> kept_;  // one per key
};

}  // namespace engine
