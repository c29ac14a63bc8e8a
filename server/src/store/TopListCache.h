// Top lists kept between requests: every get asks for the same few lists, and almost no upload
// changes them. An upload drops exactly the lists it could change; a list read while an upload
// to its board was committing is not kept, since it may predate that upload.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Boards.h"
#include "Store.h"

namespace server {

class TopListCache {
public:
    using Players = std::shared_ptr<const std::vector<RankedPlayer>>;

    // maxAge zero: lists live until an upload changes them (one server owns the store). Otherwise
    // they also age out, for stores other servers write to as well.
    explicit TopListCache(std::chrono::milliseconds maxAge) : maxAge_(maxAge) {}

    // The cached list, or null; `generation` is what Keep needs.
    Players Find(const TopQuery& query, std::uint64_t& generation);
    void Keep(const TopQuery& query, std::vector<RankedPlayer> players, std::uint64_t generation);
    // After the upload committed.
    void Uploaded(const ScoreUpload& upload, const StoredScores& scores);

private:
    static constexpr std::size_t MAX_LISTS = 1024;

    struct Entry {
        TopQuery query;
        Players players;
        std::chrono::steady_clock::time_point keptAt;
    };

    static std::string BoardKey(const std::string& board, std::int32_t level);
    static std::string ListKey(const TopQuery& query);

    std::chrono::milliseconds maxAge_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::uint64_t> generations_;  // per board and level
    std::unordered_map<std::string, Entry> lists_;
};

}  // namespace server
