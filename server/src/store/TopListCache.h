// Top lists kept between requests: every get asks for the same few lists, and almost no upload
// changes them. An upload drops exactly the lists it could change. A list read while uploads to
// its board were committing may predate them: it is kept only if none of them could change it.
#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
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
    using Players = TopRows::Shared;

    // maxAge zero: lists live until an upload changes them (one server owns the store). Otherwise
    // they also age out, for stores other servers write to as well.
    explicit TopListCache(std::chrono::milliseconds maxAge) : maxAge_(maxAge) {}

    // The cached list, or null; `generation` is what Keep needs.
    Players Find(const TopQuery& query, std::uint64_t& generation);
    void Keep(const TopQuery& query, Players players, std::uint64_t generation);
    // After the upload committed.
    void Uploaded(const ScoreUpload& upload, const StoredScores& scores);

private:
    static constexpr std::size_t MAX_LISTS = 1024;
    static constexpr std::size_t RECENT_UPLOADS = 512;

    struct Upload {
        std::uint64_t sequence;
        std::string auth;
        StoredScores scores;
    };

    // Per board and level: how many uploads there were, and the latest of them.
    struct Board {
        std::uint64_t uploads = 0;
        std::deque<Upload> recent;
    };

    struct Entry {
        TopQuery query;
        Players players;
        std::chrono::steady_clock::time_point keptAt;
    };

    static std::string BoardKey(const std::string& board, std::int32_t level);
    static std::string ListKey(const TopQuery& query);

    std::chrono::milliseconds maxAge_;
    std::mutex mutex_;
    std::unordered_map<std::string, Board> boards_;
    std::unordered_map<std::string, Entry> lists_;
};

}  // namespace server
