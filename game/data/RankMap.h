#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// Rank name -> achievement count, in the order the ranks were added. Ranks are
// used by position (rank N, the count to leave it at N + 1), so order matters
// and names must be unique.
class RankMap {
public:
    using Entry = std::pair<std::string, std::int32_t>;

    // False (and nothing added) when the name is already there.
    bool Add(std::string name, std::int32_t value);

    bool Contains(std::string_view name) const;
    std::optional<std::int32_t> Get(std::string_view name) const;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const Entry& operator[](std::size_t index) const { return entries_[index]; }
    // Out of range gives nothing rather than a bad read.
    std::optional<std::string> NameAt(std::size_t index) const;
    std::optional<std::int32_t> ValueAt(std::size_t index) const;

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const RankMap&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace game
