#include "Boards.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "BoardNeighbours.h"
#include "Moderation.h"
#include "RankBuckets.h"
#include "SharedState.h"

namespace server {
namespace {

constexpr const char* KEY_COLUMNS = "k1, k2, k3, k4, k5, k6, k7, k8";

std::string KeyColumn(int number) {
    return "k" + std::to_string(number);
}

const char* Direction(SortType type) {
    return type == SortType::HigherIsBetter ? " DESC" : " ASC";
}

struct StoredPlayer {
    std::int64_t id = 0;
    KeyValues keys;
};

// Reads "id, k1..k8" starting at `first`.
KeyValues ReadKeys(const SqlRow& row, std::size_t first) {
    KeyValues keys;
    for (int i = 0; i < limits::KEY_COUNT; ++i) keys[i] = CellOptionalInt(row, first + i);
    return keys;
}

std::optional<StoredPlayer> FindPlayer(SqlSession& session, Dialect dialect, const std::string& board,
                                       std::int32_t level, const std::string& auth, bool lock) {
    SqlText sql(dialect);
    sql.Add("SELECT id, ").Add(KEY_COLUMNS).Add(" FROM players WHERE board = ").Bind(board);
    sql.Add(" AND level = ").Bind(std::int64_t{level}).Add(" AND auth = ").Bind(auth);
    if (lock && dialect == Dialect::Postgres) sql.Add(" FOR UPDATE");
    auto rows = session.Run(sql);
    if (rows.empty()) return std::nullopt;
    return StoredPlayer{CellInt(rows[0], 0), ReadKeys(rows[0], 1)};
}

// Inserts the player unless a concurrent writer got there first; returns the new id then.
std::optional<std::int64_t> InsertPlayer(SqlSession& session, Dialect dialect, const ScoreUpload& upload,
                                         const KeyValues& keys) {
    SqlText sql(dialect);
    sql.Add("INSERT INTO players (board, level, auth, record, ").Add(KEY_COLUMNS).Add(") VALUES (");
    sql.Bind(upload.board).Add(", ").Bind(std::int64_t{upload.level}).Add(", ").Bind(upload.auth);
    sql.Add(", ").Bind(upload.record);
    for (const auto& key : keys) sql.Add(", ").Bind(key);
    sql.Add(") ON CONFLICT (board, level, auth) DO NOTHING RETURNING id");
    auto rows = session.Run(sql);
    if (rows.empty()) return std::nullopt;
    return CellInt(rows[0], 0);
}

// Sets the record and only the keys that changed: SQLite rewrites the entry of every index that
// holds a column named in the SET list, changed or not.
void UpdatePlayer(SqlSession& session, Dialect dialect, std::int64_t id, const std::string& record,
                  const KeyValues& before, const KeyValues& keys) {
    SqlText sql(dialect);
    sql.Add("UPDATE players SET record = ").Bind(record);
    for (int i = 0; i < limits::KEY_COUNT; ++i) {
        if (keys[i] != before[i]) sql.Add(", ").Add(KeyColumn(i + 1)).Add(" = ").Bind(keys[i]);
    }
    sql.Add(" WHERE id = ").Bind(id);
    session.Run(sql);
}

// One statement for all of an upload's bucket changes. The finest tier comes first and the
// coarsest last: coarse buckets are shared by almost every player, so under PostgreSQL their row
// locks are taken as late as possible, just before the commit, and always in the same order.
void ApplyBucketDeltas(SqlSession& session, Dialect dialect, const std::string& board, std::int32_t level,
                       const std::vector<BucketDelta>& deltas) {
    std::vector<BucketDelta> merged = MergeBucketDeltas(deltas);
    if (merged.empty()) return;
    std::stable_sort(merged.begin(), merged.end(), [](const auto& a, const auto& b) { return a.tier > b.tier; });
    SqlText sql(dialect);
    sql.Add("INSERT INTO key_counts (board, level, key_no, tier, bucket, n) VALUES ");
    for (std::size_t i = 0; i < merged.size(); ++i) {
        const BucketDelta& d = merged[i];
        sql.Add(i == 0 ? "(" : ", (").Bind(board).Add(", ").Bind(std::int64_t{level}).Add(", ");
        sql.Bind(std::int64_t{d.key}).Add(", ").Bind(std::int64_t{d.tier}).Add(", ").Bind(d.bucket).Add(", ");
        sql.Bind(d.delta).Add(")");
    }
    sql.Add(" ON CONFLICT (board, level, key_no, tier, bucket) DO UPDATE SET n = key_counts.n + excluded.n");
    session.Run(sql);
}

// Adds the count of key `key`'s buckets of `tier` strictly between `above` and `below`.
void AddBucketSum(SqlText& sql, const TopQuery& query, int key, int tier, std::int64_t above, std::int64_t below) {
    sql.Add("(SELECT coalesce(sum(n), 0) FROM key_counts WHERE board = ").Bind(query.board);
    sql.Add(" AND level = ").Bind(std::int64_t{query.level}).Add(" AND key_no = ").Bind(std::int64_t{key});
    sql.Add(" AND tier = ").Bind(std::int64_t{tier}).Add(" AND bucket > ").Bind(above);
    sql.Add(" AND bucket < ").Bind(below).Add(")");
}

// Players strictly ahead of `me` in the query's order.
std::int64_t PlayersAhead(SqlSession& session, Dialect dialect, const TopQuery& query, const StoredPlayer& me) {
    const KeyOrder& order = query.keys.front();
    std::int32_t mine = *me.keys[order.number - 1];
    SqlText sql(dialect);
    sql.Add("SELECT ");
    for (const BucketRange& range : BetterBuckets(mine, order.type)) {
        if (range.fromParent) {
            AddBucketSum(sql, query, order.number, range.tier - 1, range.parent - 1, range.parent + 1);
            sql.Add(" - ");
        }
        AddBucketSum(sql, query, order.number, range.tier, range.above, range.below);
        sql.Add(" + ");
    }
    // Within the same value of the ordering key: ahead by the tie keys in turn, then by id. Each
    // term is a range of the ordering key's index (its later columns are the later keys), so only
    // the players ahead are walked. SQLite is held to that index: without statistics it would
    // take a tie key's own index for a range on that key and walk most of the board.
    std::string column = KeyColumn(order.number);
    std::string index = dialect == Dialect::Sqlite ? " INDEXED BY players_" + column : "";
    auto term = [&] {
        sql.Add("(SELECT count(*) FROM players").Add(index).Add(" WHERE board = ").Bind(query.board);
        sql.Add(" AND level = ").Bind(std::int64_t{query.level}).Add(" AND ").Add(column).Add(" IS NOT NULL AND ");
        sql.Add(column).Add(" = ").Bind(std::optional<std::int32_t>(mine));
    };
    std::vector<std::pair<std::string, std::optional<std::int32_t>>> equalSoFar;
    auto addEqualities = [&] {
        for (const auto& [tieColumn, value] : equalSoFar) {
            if (value) {
                sql.Add(" AND ").Add(tieColumn).Add(" = ").Bind(value);
            } else {
                sql.Add(" AND ").Add(tieColumn).Add(" IS NULL");
            }
        }
    };
    for (std::size_t i = 1; i < query.keys.size(); ++i) {
        const KeyOrder& tie = query.keys[i];
        std::string tieColumn = KeyColumn(tie.number);
        std::optional<std::int32_t> value = me.keys[tie.number - 1];
        term();
        addEqualities();
        if (value) {
            // A player without a value for the tie key comes after every one with one.
            sql.Add(" AND ").Add(tieColumn).Add(tie.type == SortType::HigherIsBetter ? " > " : " < ").Bind(value);
        } else {
            sql.Add(" AND ").Add(tieColumn).Add(" IS NOT NULL");
        }
        sql.Add(") + ");
        equalSoFar.emplace_back(tieColumn, value);
    }
    term();
    addEqualities();
    sql.Add(" AND id < ").Bind(me.id).Add(")");
    auto rows = session.Run(sql);
    return rows.empty() ? 0 : CellInt(rows[0], 0);
}

// Registers the upload's key for its auth unless one is there; throws when the auth holds another
// key (or any key, for a key-less upload). Two first posts racing for an auth: one insert wins,
// the other finds the winner's key.
void ClaimDeviceKey(SqlSession& session, Dialect dialect, const ScoreUpload& upload) {
    if (!upload.deviceKey.empty()) {
        SqlText insert(dialect);
        insert.Add("INSERT INTO device_keys (auth, public_key) VALUES (").Bind(upload.auth).Add(", ");
        insert.Bind(upload.deviceKey).Add(") ON CONFLICT (auth) DO NOTHING");
        session.Run(insert);
    }
    std::optional<std::string> held = ReadDeviceKey(session, dialect, upload.auth);
    if (held.value_or("") != upload.deviceKey) throw DeviceKeyTaken();
}

}  // namespace

std::optional<std::string> ReadDeviceKey(SqlSession& session, Dialect dialect, const std::string& auth) {
    SqlText sql(dialect);
    sql.Add("SELECT public_key FROM device_keys WHERE auth = ").Bind(auth);
    auto rows = session.Run(sql);
    if (rows.empty() || !rows[0][0]) return std::nullopt;
    return rows[0][0];
}

std::vector<std::string> BoardSchema(Dialect dialect) {
    bool pg = dialect == Dialect::Postgres;
    std::vector<std::string> schema;
    std::string players = "CREATE TABLE IF NOT EXISTS players (";
    players += pg ? "id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, " : "id INTEGER PRIMARY KEY, ";
    players += "board TEXT NOT NULL, level INTEGER NOT NULL, auth TEXT NOT NULL, record TEXT NOT NULL";
    for (int i = 1; i <= limits::KEY_COUNT; ++i) players += ", " + KeyColumn(i) + " INTEGER";
    players += ", UNIQUE (board, level, auth))";
    schema.push_back(players);
    // One index per key, holding only the players with a value: a top list walks it from its best end.
    // The later keys and the id ride along, so counting the players tied on a key never has to
    // visit the table.
    for (int i = 1; i <= limits::KEY_COUNT; ++i) {
        std::string column = KeyColumn(i);
        std::string columns = "board, level";
        for (int k = i; k <= limits::KEY_COUNT; ++k) columns += ", " + KeyColumn(k);
        if (pg) columns += ", id";
        schema.push_back("CREATE INDEX IF NOT EXISTS players_" + column + " ON players (" + columns + ") WHERE " +
                         column + " IS NOT NULL");
    }
    schema.push_back(
        std::string("CREATE TABLE IF NOT EXISTS key_counts (board TEXT NOT NULL, level INTEGER NOT NULL, ") +
        "key_no INTEGER NOT NULL, tier INTEGER NOT NULL, bucket BIGINT NOT NULL, n BIGINT NOT NULL, " +
        "PRIMARY KEY (board, level, key_no, tier, bucket))" + (pg ? "" : " WITHOUT ROWID"));
    // One key per auth, across boards: the auth is the player, wherever he plays.
    schema.push_back(std::string("CREATE TABLE IF NOT EXISTS device_keys (auth TEXT NOT NULL PRIMARY KEY, ") +
                     "public_key TEXT NOT NULL)" + (pg ? "" : " WITHOUT ROWID"));
    return schema;
}

std::int32_t MeetValue(const std::optional<std::int32_t>& stored, const KeyUpload& key) {
    // Sums saturate: a board of counters pinned at its end is wrong by less than one that wraps.
    auto saturate = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    switch (key.op) {
        case BoardOperator::Best:
            return stored ? BetterValue(*stored, key.value, key.type) : key.value;
        case BoardOperator::Set:
            return key.value;
        case BoardOperator::Incr:
            return saturate(std::int64_t{stored.value_or(0)} + key.value);
        case BoardOperator::Decr:
            return saturate(std::int64_t{stored.value_or(0)} - key.value);
    }
    return key.value;
}

StoredScores UploadScores(SqlSession& session, Dialect dialect, const ScoreUpload& upload) {
    if (IsBanned(session, dialect, upload.auth)) throw AuthBanned();
    ClaimDeviceKey(session, dialect, upload);
    std::vector<BucketDelta> deltas;
    auto stored = FindPlayer(session, dialect, upload.board, upload.level, upload.auth, true);
    if (!stored) {
        KeyValues keys;
        for (const KeyUpload& key : upload.keys) keys[key.number - 1] = MeetValue(keys[key.number - 1], key);
        if (auto id = InsertPlayer(session, dialect, upload, keys)) {
            for (int i = 0; i < limits::KEY_COUNT; ++i) AddBucketDeltas(i + 1, std::nullopt, keys[i], deltas);
            ApplyBucketDeltas(session, dialect, upload.board, upload.level, deltas);
            return {*id, keys, RaiseBoardVersion(session, dialect, upload.board, upload.level)};
        }
        // Someone inserted the same player meanwhile; his row is there now, so update it.
        stored = FindPlayer(session, dialect, upload.board, upload.level, upload.auth, true);
        if (!stored) throw StoreError("player row vanished during an upload");
    }
    KeyValues keys = stored->keys;
    for (const KeyUpload& key : upload.keys) keys[key.number - 1] = MeetValue(keys[key.number - 1], key);
    UpdatePlayer(session, dialect, stored->id, upload.record, stored->keys, keys);
    for (int i = 0; i < limits::KEY_COUNT; ++i) AddBucketDeltas(i + 1, stored->keys[i], keys[i], deltas);
    ApplyBucketDeltas(session, dialect, upload.board, upload.level, deltas);
    return {stored->id, keys, RaiseBoardVersion(session, dialect, upload.board, upload.level)};
}

std::vector<RankedPlayer> ReadTopPlayers(SqlSession& session, Dialect dialect, const TopQuery& query) {
    if (query.from > 1) return ReadPage(session, dialect, query);
    const KeyOrder& order = query.keys.front();
    std::string column = KeyColumn(order.number);
    SqlText sql(dialect);
    sql.Add("SELECT id, auth, record, ").Add(KEY_COLUMNS).Add(" FROM players WHERE board = ").Bind(query.board);
    sql.Add(" AND level = ").Bind(std::int64_t{query.level}).Add(" AND ").Add(column).Add(" IS NOT NULL ORDER BY ");
    sql.Add(column).Add(Direction(order.type));
    for (std::size_t i = 1; i < query.keys.size(); ++i) {
        sql.Add(", ").Add(KeyColumn(query.keys[i].number)).Add(Direction(query.keys[i].type)).Add(" NULLS LAST");
    }
    sql.Add(", id LIMIT ").Bind(std::int64_t{query.count});
    std::vector<RankedPlayer> players;
    for (const SqlRow& row : session.Run(sql)) {
        RankedPlayer player;
        player.id = CellInt(row, 0);
        player.auth = row[1].value_or("");
        player.record = row[2].value_or("");
        player.keys = ReadKeys(row, 3);
        players.push_back(std::move(player));
    }
    return players;
}

std::int64_t ReadOwnRank(SqlSession& session, Dialect dialect, const TopQuery& query) {
    auto me = FindPlayer(session, dialect, query.board, query.level, query.auth, false);
    if (!me || !me->keys[query.keys.front().number - 1]) return 0;
    return PlayersAhead(session, dialect, query, *me) + 1;
}

std::int64_t ReadPlayersAhead(SqlSession& session, Dialect dialect, const TopQuery& query, std::int64_t id,
                              const KeyValues& keys) {
    return PlayersAhead(session, dialect, query, StoredPlayer{id, keys});
}

bool SortsAhead(const StoredScores& scores, const RankedPlayer& other, const TopQuery& query) {
    for (const KeyOrder& key : query.keys) {
        const auto& mine = scores.keys[key.number - 1];
        const auto& theirs = other.keys[key.number - 1];
        if (mine && !theirs) return true;
        if (!mine && theirs) return false;
        if (mine && theirs && *mine != *theirs) {
            return key.type == SortType::HigherIsBetter ? *mine > *theirs : *mine < *theirs;
        }
    }
    return scores.id < other.id;
}

}  // namespace server
