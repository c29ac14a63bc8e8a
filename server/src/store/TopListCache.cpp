/*
 * Keeps top lists in memory and carries them from one board version to the next while the uploads
 * in between cannot alter them. Uploaded records uploads by board and version, and Advance replays
 * them over a list. Find and Keep call it too, so a list that lags behind catches up or is
 * dropped. Advance takes no lock itself: its callers hold mutex_, which guards both maps.
 */
#include "TopListCache.h"

namespace server {
namespace {

// Whether the player's new scores could change the list: he is on it, the list is not full, or
// he now sorts ahead of its last row. Uploads only ever improve a player, so nothing else can.
bool Changes(const TopQuery& query, const std::vector<RankedPlayer>& players, const std::string& auth,
             const StoredScores& scores) {
    if (players.size() < static_cast<std::size_t>(query.count)) return true;
    for (const RankedPlayer& player : players) {
        if (player.auth == auth) return true;
    }
    // Key numbers count from 1, the array from 0. Without a value for the first sort key a player
    // cannot enter a full list.
    if (!scores.keys[query.keys.front().number - 1]) return false;
    return SortsAhead(scores, players.back(), query);
}

}  // namespace

std::string TopListCache::BoardKey(const std::string& board, std::int32_t level) {
    return board + '\n' + std::to_string(level);
}

// The query's auth is left out, so players asking for the same list share one entry.
std::string TopListCache::ListKey(const TopQuery& query) {
    std::string key = BoardKey(query.board, query.level) + '\n' + std::to_string(query.count);
    for (const KeyOrder& k : query.keys)
        key += ' ' + std::to_string(k.number) + ':' + std::to_string(static_cast<int>(k.type));
    return key;
}

// Stops at the first missing version and still returns true: from 7, with uploads 8, 9 and 11
// recorded, the entry ends at 9.
bool TopListCache::Advance(Entry& entry) {
    auto board = recent_.find(BoardKey(entry.query.board, entry.query.level));
    if (board == recent_.end()) return true;
    for (auto next = board->second.find(entry.version + 1);
         next != board->second.end() && next->first == entry.version + 1; ++next) {
        if (Changes(entry.query, *entry.players, next->second.auth, next->second.scores)) return false;
        entry.version = next->first;
    }
    return true;
}

TopListCache::Players TopListCache::Find(const TopQuery& query, std::int64_t version) {
    std::lock_guard lock(mutex_);
    auto found = lists_.find(ListKey(query));
    if (found != lists_.end() && found->second.version < version && !Advance(found->second)) {
        lists_.erase(found);
        found = lists_.end();
    }
    // A list newer than the caller's snapshot is a miss too, but it stays for later reads.
    if (found == lists_.end() || found->second.version != version) {
        ++misses_;
        return nullptr;
    }
    ++hits_;
    return found->second.players;
}

void TopListCache::Keep(const TopQuery& query, Players shared, std::int64_t version) {
    if (!shared) return;
    std::lock_guard lock(mutex_);
    std::string key = ListKey(query);
    if (auto found = lists_.find(key); found != lists_.end() && found->second.version >= version) return;
    if (lists_.size() >= MAX_LISTS) lists_.clear();
    TopQuery stripped = query;
    stripped.auth.clear();
    Entry entry{std::move(stripped), std::move(shared), version};
    // Uploads may have been recorded since this list was read, so it catches up before it is
    // stored.
    if (Advance(entry)) lists_[key] = std::move(entry);
}

void TopListCache::Uploaded(const ScoreUpload& upload, const StoredScores& scores) {
    std::lock_guard lock(mutex_);
    if (recent_.size() >= MAX_LISTS) recent_.clear();
    auto& recent = recent_[BoardKey(upload.board, upload.level)];
    // A version already recorded is left as it is, so hearing an upload twice changes nothing
    // here.
    recent.emplace(scores.boardVersion, Upload{upload.auth, scores});
    while (recent.size() > RECENT_UPLOADS) recent.erase(recent.begin());
    for (auto it = lists_.begin(); it != lists_.end();) {
        Entry& entry = it->second;
        bool sameBoard = entry.query.board == upload.board && entry.query.level == upload.level;
        // Uploads may come out of order: a list at 7 stays there on upload 9, and upload 8 then
        // takes it to 9.
        if (sameBoard && !Advance(entry)) {
            it = lists_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace server
