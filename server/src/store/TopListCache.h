// Top lists kept between requests: every get asks for the same few lists, and almost no upload
// changes them. A kept list carries the board version it was read at, and a read uses it only
// when its own snapshot shows that very version, so the caller's place and the list always come
// from one state of the board, whichever server wrote it. The uploads this server makes carry
// their versions along: a list they cannot change moves on to the new version instead of being
// read again.
#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

#include "Boards.h"
#include "Store.h"

namespace server {

class TopListCache {
public:
    using Players = TopRows::Shared;

    // The list kept for the query at exactly `version`, or null.
    Players Find(const TopQuery& query, std::int64_t version);
    void Keep(const TopQuery& query, Players players, std::int64_t version);
    // After the upload committed; scores.boardVersion is the version it made.
    void Uploaded(const ScoreUpload& upload, const StoredScores& scores);

    std::uint64_t Hits() const { return hits_; }
    std::uint64_t Misses() const { return misses_; }

private:
    static constexpr std::size_t MAX_LISTS = 1024;
    static constexpr std::size_t RECENT_UPLOADS = 512;

    struct Upload {
        std::string auth;
        StoredScores scores;
    };

    struct Entry {
        TopQuery query;
        Players players;
        std::int64_t version = 0;
    };

    static std::string BoardKey(const std::string& board, std::int32_t level);
    static std::string ListKey(const TopQuery& query);
    // Moves the entry over the uploads that follow its version; false when one of them changes it.
    bool Advance(Entry& entry);

    std::mutex mutex_;
    // Per board and level, by version: the latest uploads this server made.
    std::unordered_map<std::string, std::map<std::int64_t, Upload>> recent_;
    std::unordered_map<std::string, Entry> lists_;
    std::atomic<std::uint64_t> hits_ = 0;
    std::atomic<std::uint64_t> misses_ = 0;
};

}  // namespace server
