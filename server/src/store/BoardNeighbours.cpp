/*
 * Reads stretches of a ranked board away from its first place. A place is turned into a key value
 * through the bucket counts, and a player's surroundings come from two walks outwards from his own
 * row. AddBeyond and AddOrder must express the same order, missing values and id included, or a
 * LIMIT would keep the wrong rows. query.keys needs at least one entry, since its front is read
 * unchecked.
 */
#include "BoardNeighbours.h"

#include <algorithm>

#include "Boards.h"
#include "RankBuckets.h"

namespace server {
namespace {

// ReadRow picks cells by position, so this order and its indexes must change together; k1 is cell
// 3.
constexpr const char* ROW_COLUMNS = "id, auth, record, k1, k2, k3, k4, k5, k6, k7, k8";

std::string KeyColumn(int number) {
    return "k" + std::to_string(number);
}

RankedPlayer ReadRow(const SqlRow& row) {
    RankedPlayer player;
    player.id = CellInt(row, 0);
    player.auth = row[1].value_or("");
    player.record = row[2].value_or("");
    for (int i = 0; i < limits::KEY_COUNT; ++i) player.keys[i] = CellOptionalInt(row, 3 + i);
    return player;
}

void AddBoard(SqlText& sql, const TopQuery& query) {
    sql.Add(" FROM players WHERE board = ").Bind(query.board).Add(" AND level = ").Bind(std::int64_t{query.level});
}

// Adds "the row sorts ahead of `me`" (or behind him) in the query's order: better on the first
// key, or equal there and better on the next, and so on, then by id. On a tie key a player
// without a value comes after every one with one.
void AddBeyond(SqlText& sql, const TopQuery& query, const RankedPlayer& me, bool ahead) {
    // With k2 = 50 and k5 = 7, both higher is better, id 9 and ahead true, the loop yields (k2 >
    // 50 OR (k2 = 50 AND (k5 > 7 OR (k5 = 7 AND id < 9)))). Each key leaves two parentheses open,
    // closed at the end.
    std::size_t open = 0;
    for (std::size_t i = 0; i < query.keys.size(); ++i) {
        const KeyOrder& key = query.keys[i];
        std::string column = KeyColumn(key.number);
        std::optional<std::int32_t> mine = me.keys[key.number - 1];
        bool higher = key.type == SortType::HigherIsBetter;
        const char* beyond = (higher == ahead) ? " > " : " < ";
        sql.Add("(");
        if (mine) {
            // A comparison with NULL is never true, which suits the ahead side. Behind, rows
            // without a tie value must be let in by name; the first key needs no such branch
            // because the range in Neighbours already drops its NULLs.
            if (ahead || i == 0) {
                sql.Add(column).Add(beyond).Bind(mine);
            } else {
                sql.Add("(").Add(column).Add(" IS NULL OR ").Add(column).Add(beyond).Bind(mine).Add(")");
            }
            sql.Add(" OR (").Add(column).Add(" = ").Bind(mine).Add(" AND ");
        } else {
            // Without a value of his own, everyone who has one is ahead and nobody is behind on
            // this key; 1 = 0 keeps the OR valid.
            sql.Add(ahead ? column + " IS NOT NULL" : std::string("1 = 0"));
            sql.Add(" OR (").Add(column).Add(" IS NULL AND ");
        }
        ++open;
    }
    sql.Add("id").Add(ahead ? " < " : " > ").Bind(me.id);
    for (std::size_t i = 0; i < open; ++i) sql.Add("))");
}

void AddOrder(SqlText& sql, const TopQuery& query, bool reversed) {
    sql.Add(" ORDER BY ");
    for (std::size_t i = 0; i < query.keys.size(); ++i) {
        bool descending = (query.keys[i].type == SortType::HigherIsBetter) != reversed;
        sql.Add(i == 0 ? "" : ", ").Add(KeyColumn(query.keys[i].number)).Add(descending ? " DESC" : " ASC");
        // SQLite and PostgreSQL place NULLs differently by default, so tie keys spell it out.
        // Reversing flips this too, making the walk an exact mirror.
        if (i > 0) sql.Add(reversed ? " NULLS FIRST" : " NULLS LAST");
    }
    sql.Add(reversed ? ", id DESC" : ", id ASC");
}

// Up to `count` rows next to `me`, nearest first. The plain range on the ordering key comes
// first so the key's index is walked from the caller's value outwards.
std::vector<RankedPlayer> Neighbours(SqlSession& session, Dialect dialect, const TopQuery& query,
                                     const RankedPlayer& me, bool ahead, int count) {
    const KeyOrder& order = query.keys.front();
    std::string column = KeyColumn(order.number);
    bool higher = order.type == SortType::HigherIsBetter;
    SqlText sql(dialect);
    sql.Add("SELECT ").Add(ROW_COLUMNS);
    AddBoard(sql, query);
    // Inclusive, because players tied on this key may still differ on later keys or id; AddBeyond
    // then removes the caller himself.
    sql.Add(" AND ").Add(column).Add(higher == ahead ? " >= " : " <= ").Bind(me.keys[order.number - 1]);
    sql.Add(" AND ");
    AddBeyond(sql, query, me, ahead);
    // Rows ahead are read in reverse order, so the LIMIT keeps those closest to the caller rather
    // than the top of the board.
    AddOrder(sql, query, ahead);
    sql.Add(" LIMIT ").Bind(std::int64_t{count});
    std::vector<RankedPlayer> rows;
    for (const SqlRow& row : session.Run(sql)) rows.push_back(ReadRow(row));
    return rows;
}

// The ordering key's value at place `place`, and the place within that value's tied players,
// found through the rank buckets tier by tier: at most 256 counts a tier instead of a walk over
// every player ahead. Nullopt past the end of the board.
struct ValueAtPlace {
    std::int32_t value = 0;
    std::int64_t withinTies = 1;  // 1-based
};

std::optional<ValueAtPlace> FindValueAtPlace(SqlSession& session, Dialect dialect, const TopQuery& query,
                                             std::int64_t place) {
    const KeyOrder& order = query.keys.front();
    bool higher = order.type == SortType::HigherIsBetter;
    // Tier 0 is searched whole; `remaining` is the 1-based place left within the range being
    // searched.
    std::int64_t low = 0, high = 255, remaining = place, chosen = 0;
    for (int tier = 0; tier < RANK_TIERS; ++tier) {
        SqlText sql(dialect);
        sql.Add("SELECT bucket, n FROM key_counts WHERE board = ").Bind(query.board);
        sql.Add(" AND level = ").Bind(std::int64_t{query.level}).Add(" AND key_no = ").Bind(std::int64_t{order.number});
        sql.Add(" AND tier = ")
            .Bind(std::int64_t{tier})
            .Add(" AND bucket >= ")
            .Bind(low)
            .Add(" AND bucket <= ")
            .Bind(high);
        sql.Add(" AND n > 0 ORDER BY bucket").Add(higher ? " DESC" : " ASC");
        bool found = false;
        for (const SqlRow& row : session.Run(sql)) {
            std::int64_t n = CellInt(row, 1);
            // For place 10 and counts 6, 3, 5, remaining falls to 4, then 1, and the third bucket
            // is chosen.
            if (remaining <= n) {
                chosen = CellInt(row, 0);
                found = true;
                break;
            }
            remaining -= n;
        }
        if (!found) return std::nullopt;
        // A bucket splits into 256 on the next tier: bucket 3 covers 768 to 1023.
        low = chosen * 256;
        high = low + 255;
    }
    // The last bucket number is the value with its sign bit flipped, so negatives sort below
    // positives: 0x80000005 gives 5, 0x7FFFFFFF gives -1.
    return ValueAtPlace{static_cast<std::int32_t>(static_cast<std::uint32_t>(chosen) ^ 0x80000000u), remaining};
}

}  // namespace

std::vector<RankedPlayer> ReadPage(SqlSession& session, Dialect dialect, const TopQuery& query) {
    auto at = FindValueAtPlace(session, dialect, query, query.from);
    if (!at) return {};
    const KeyOrder& order = query.keys.front();
    std::string column = KeyColumn(order.number);
    SqlText sql(dialect);
    sql.Add("SELECT ").Add(ROW_COLUMNS);
    AddBoard(sql, query);
    sql.Add(" AND ").Add(column).Add(order.type == SortType::HigherIsBetter ? " <= " : " >= ").Bind(at->value);
    AddOrder(sql, query, false);
    // The range starts at the first player tied on the value, so withinTies 3 skips two rows.
    sql.Add(" LIMIT ").Bind(std::int64_t{query.count}).Add(" OFFSET ").Bind(at->withinTies - 1);
    std::vector<RankedPlayer> rows;
    for (const SqlRow& row : session.Run(sql)) rows.push_back(ReadRow(row));
    return rows;
}

std::vector<PlacedPlayer> ReadAround(SqlSession& session, Dialect dialect, const TopQuery& query,
                                     std::int64_t ownRank) {
    if (query.around <= 0 || ownRank <= 0) return {};
    SqlText find(dialect);
    find.Add("SELECT ").Add(ROW_COLUMNS);
    AddBoard(find, query);
    find.Add(" AND auth = ").Bind(query.auth);
    auto found = session.Run(find);
    if (found.empty()) return {};
    RankedPlayer me = ReadRow(found[0]);
    // Neighbours binds this value as its range bound, and a NULL there would match no row.
    if (!me.keys[query.keys.front().number - 1]) return {};

    std::vector<RankedPlayer> above = Neighbours(session, dialect, query, me, true, query.around);
    std::vector<RankedPlayer> below = Neighbours(session, dialect, query, me, false, query.around);
    std::vector<PlacedPlayer> rows;
    // Near the top fewer rows than asked come back, so the first rank follows from the actual
    // number: rank 2 with one row above starts at 1.
    std::int64_t rank = ownRank - static_cast<std::int64_t>(above.size());
    for (auto it = above.rbegin(); it != above.rend(); ++it) rows.push_back({rank++, std::move(*it)});
    rows.push_back({rank++, std::move(me)});
    for (RankedPlayer& player : below) rows.push_back({rank++, std::move(player)});
    return rows;
}

std::vector<PlacedPlayer> ReadOwners(SqlSession& session, Dialect dialect, const TopQuery& query) {
    if (query.owners.empty()) return {};
    const KeyOrder& order = query.keys.front();
    SqlText sql(dialect);
    sql.Add("SELECT ").Add(ROW_COLUMNS);
    AddBoard(sql, query);
    // ReadPlayersAhead dereferences the ordering key's value, so players without one must be left
    // out here.
    sql.Add(" AND ").Add(KeyColumn(order.number)).Add(" IS NOT NULL AND auth IN (");
    for (std::size_t i = 0; i < query.owners.size(); ++i) sql.Add(i == 0 ? "" : ", ").Bind(query.owners[i]);
    sql.Add(")");
    std::vector<PlacedPlayer> rows;
    for (const SqlRow& row : session.Run(sql)) {
        RankedPlayer player = ReadRow(row);
        std::int64_t ahead = ReadPlayersAhead(session, dialect, query, player.id, player.keys);
        rows.push_back({ahead + 1, std::move(player)});
    }
    // IN promises no row order. Ranks come from one count per player.
    std::sort(rows.begin(), rows.end(), [](const PlacedPlayer& a, const PlacedPlayer& b) { return a.rank < b.rank; });
    return rows;
}

}  // namespace server
