#pragma once
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Entries by serial, in ascending order, in one vector. Serials only grow, so
// adding one appends; every physics step walks all of them several times, and
// a walk over one block of memory costs far less than one through a tree.
template <class T>
class SerialMap {
public:
    using Entry = std::pair<std::uint64_t, T>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // Like std::map::emplace: an entry already there stays as it is.
    void emplace(std::uint64_t serial, T value) {
        if (entries_.empty() || entries_.back().first < serial) {
            entries_.emplace_back(serial, std::move(value));
            return;
        }
        auto it = LowerBound(serial);
        if (it != entries_.end() && it->first == serial) return;
        entries_.emplace(it, serial, std::move(value));
    }
    iterator find(std::uint64_t serial) {
        auto it = LowerBound(serial);
        return it != entries_.end() && it->first == serial ? it : entries_.end();
    }
    const_iterator find(std::uint64_t serial) const {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), serial,
                                   [](const Entry& e, std::uint64_t s) { return e.first < s; });
        return it != entries_.end() && it->first == serial ? it : entries_.end();
    }
    void erase(iterator it) { entries_.erase(it); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }

private:
    iterator LowerBound(std::uint64_t serial) {
        return std::lower_bound(entries_.begin(), entries_.end(), serial,
                                [](const Entry& e, std::uint64_t s) { return e.first < s; });
    }
    std::vector<Entry> entries_;
};

}  // namespace engine
