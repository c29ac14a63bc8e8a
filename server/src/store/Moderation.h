// What the operator does to the boards by hand: bans, a player's rows, a board emptied, and the
// rank counts rebuilt from the rows. Every function runs inside a transaction the caller holds
// (Store::Administer), except IsBanned, which an upload asks in its own.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SqlText.h"
#include "Store.h"

namespace server {

// The tables and indexes moderation needs, created when missing; each store runs them at open.
std::vector<std::string> ModerationSchema(Dialect dialect);

bool IsBanned(SqlSession& session, Dialect dialect, const std::string& auth);
struct BanEntry {
    std::string auth;
    std::string reason;
    std::int64_t sinceMs = 0;
};
void Ban(SqlSession& session, Dialect dialect, const BanEntry& ban);
bool Unban(SqlSession& session, Dialect dialect, const std::string& auth);
std::optional<BanEntry> FindBan(SqlSession& session, Dialect dialect, const std::string& auth);

struct BoardRow {
    std::string board;  // as stored: a period's rows carry its name
    std::int32_t level = 1;
    RankedPlayer player;
};

// Every row of the auth, on every board and level.
std::vector<BoardRow> RowsOf(SqlSession& session, Dialect dialect, const std::string& auth);

// Deletes the auth's rows that `which` picks, with their rank counts; returns how many rows went.
std::size_t RemoveRows(SqlSession& session, Dialect dialect, const std::string& auth,
                       const std::function<bool(const BoardRow&)>& which);

// Empties a board and level: its rows and its counts. Returns how many rows went.
std::int64_t EmptyBoard(SqlSession& session, Dialect dialect, const std::string& board, std::int32_t level);

struct RecountResult {
    std::size_t buckets = 0;  // non-empty buckets counted from the rows
    std::size_t wrong = 0;    // buckets whose kept count differed (kept ones the rows do not fill count too)
};

// Counts the rank buckets of a board and level from its rows, compares them with the kept ones and
// rewrites the kept ones when any differs.
RecountResult RecountBuckets(SqlSession& session, Dialect dialect, const std::string& board, std::int32_t level);

}  // namespace server
