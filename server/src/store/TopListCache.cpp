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
    if (!scores.keys[query.keys.front().number - 1]) return false;
    return SortsAhead(scores, players.back(), query);
}

}  // namespace

std::string TopListCache::BoardKey(const std::string& board, std::int32_t level) {
    return board + '\n' + std::to_string(level);
}

std::string TopListCache::ListKey(const TopQuery& query) {
    std::string key = BoardKey(query.board, query.level) + '\n' + std::to_string(query.count);
    for (const KeyOrder& k : query.keys)
        key += ' ' + std::to_string(k.number) + ':' + std::to_string(static_cast<int>(k.type));
    return key;
}

TopListCache::Players TopListCache::Find(const TopQuery& query, std::uint64_t& generation) {
    std::lock_guard lock(mutex_);
    generation = boards_[BoardKey(query.board, query.level)].uploads;
    auto found = lists_.find(ListKey(query));
    if (found == lists_.end()) return nullptr;
    if (maxAge_.count() > 0 && std::chrono::steady_clock::now() - found->second.keptAt > maxAge_) {
        lists_.erase(found);
        return nullptr;
    }
    return found->second.players;
}

void TopListCache::Keep(const TopQuery& query, Players shared, std::uint64_t generation) {
    if (!shared) return;
    std::lock_guard lock(mutex_);
    const Board& board = boards_[BoardKey(query.board, query.level)];
    if (board.uploads - generation > board.recent.size()) return;  // some of them are forgotten already
    for (auto it = board.recent.rbegin(); it != board.recent.rend() && it->sequence > generation; ++it) {
        if (Changes(query, *shared, it->auth, it->scores)) return;
    }
    if (lists_.size() >= MAX_LISTS) lists_.clear();
    TopQuery key = query;
    key.auth.clear();
    lists_[ListKey(query)] = Entry{std::move(key), std::move(shared), std::chrono::steady_clock::now()};
}

void TopListCache::Uploaded(const ScoreUpload& upload, const StoredScores& scores) {
    std::lock_guard lock(mutex_);
    Board& board = boards_[BoardKey(upload.board, upload.level)];
    board.recent.push_back({++board.uploads, upload.auth, scores});
    if (board.recent.size() > RECENT_UPLOADS) board.recent.pop_front();
    for (auto it = lists_.begin(); it != lists_.end();) {
        const Entry& entry = it->second;
        bool sameBoard = entry.query.board == upload.board && entry.query.level == upload.level;
        if (sameBoard && Changes(entry.query, *entry.players, upload.auth, scores)) {
            it = lists_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace server
