/*
 * Stores names with their counts in a vector, so an entry's index is its rank position. Searches
 * by name walk the vector from the front, and Add searches first to keep names unique.
 */
#include "game/data/RankMap.h"

#include <algorithm>

namespace game {

bool RankMap::Add(std::string name, std::int32_t value) {
    if (Contains(name)) return false;
    entries_.emplace_back(std::move(name), value);
    return true;
}

bool RankMap::Contains(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == name; });
}

std::optional<std::int32_t> RankMap::Get(std::string_view name) const {
    for (const Entry& e : entries_) {
        if (e.first == name) return e.second;
    }
    return std::nullopt;
}

std::optional<std::string> RankMap::NameAt(std::size_t index) const {
    // The index is unsigned, so a negative number converted to it becomes huge and is refused here
    // too.
    if (index >= entries_.size()) return std::nullopt;
    return entries_[index].first;
}

std::optional<std::int32_t> RankMap::ValueAt(std::size_t index) const {
    if (index >= entries_.size()) return std::nullopt;
    return entries_[index].second;
}

}  // namespace game
