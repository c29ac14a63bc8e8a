/*
 * Keeps the bans table, and changes players rows by hand while holding key_counts, the number of
 * players in each bucket of a key's values, in step with them. RemoveRows reads rows through
 * RowsOf and takes each one off its buckets before deleting it; EmptyBoard clears both tables;
 * RecountBuckets derives the counts from players afresh and replaces the kept ones if they differ.
 * Nothing here begins or commits, so after a throw midway only the caller's rollback keeps rows
 * and counts in agreement.
 */
#include "Moderation.h"

#include <map>
#include <tuple>

#include "RankBuckets.h"

namespace server {
namespace {

using BucketKey = std::tuple<int, int, std::int64_t>;  // key, tier, bucket

// A column name cannot be a bound parameter, so it goes into the SQL text itself. Pass only a
// number from 1 to KEY_COUNT, never outside input.
std::string KeyColumn(int number) {
    return "k" + std::to_string(number);
}

// Opens the WHERE clause, so it must directly follow the table or SET part; callers append further
// conditions with AND.
void AddBoard(SqlText& sql, const std::string& board, std::int32_t level) {
    sql.Add(" WHERE board = ").Bind(board).Add(" AND level = ").Bind(std::int64_t{level});
}

std::map<BucketKey, std::int64_t> KeptCounts(SqlSession& session, Dialect dialect, const std::string& board,
                                             std::int32_t level) {
    SqlText sql(dialect);
    sql.Add("SELECT key_no, tier, bucket, n FROM key_counts");
    AddBoard(sql, board, level);
    // A bucket counted down to 0 keeps its row, while CountedFromRows has no entry for an empty
    // bucket. Without this filter RecountBuckets would report such rows as wrong.
    sql.Add(" AND n <> 0");
    std::map<BucketKey, std::int64_t> kept;
    for (const SqlRow& row : session.Run(sql)) {
        kept[{static_cast<int>(CellInt(row, 0)), static_cast<int>(CellInt(row, 1)), CellInt(row, 2)}] = CellInt(row, 3);
    }
    return kept;
}

std::map<BucketKey, std::int64_t> CountedFromRows(SqlSession& session, Dialect dialect, const std::string& board,
                                                  std::int32_t level) {
    std::map<BucketKey, std::int64_t> counted;
    std::vector<BucketDelta> deltas;
    for (int key = 1; key <= limits::KEY_COUNT; ++key) {
        // One row per distinct value, not per player: a board of a million players holds far
        // fewer values than that at most keys.
        SqlText sql(dialect);
        sql.Add("SELECT ").Add(KeyColumn(key)).Add(", count(*) FROM players");
        AddBoard(sql, board, level);
        sql.Add(" AND ").Add(KeyColumn(key)).Add(" IS NOT NULL GROUP BY ").Add(KeyColumn(key));
        for (const SqlRow& row : session.Run(sql)) {
            deltas.clear();
            // With no old value each tier yields one +1, scaled below by the players sharing the
            // value: 30 players on one value add 30 to its bucket in every tier. Different values
            // that fall in one bucket add up there.
            AddBucketDeltas(key, std::nullopt, CellOptionalInt(row, 0), deltas);
            std::int64_t players = CellInt(row, 1);
            for (const BucketDelta& d : deltas) counted[{d.key, d.tier, d.bucket}] += d.delta * players;
        }
    }
    return counted;
}

// Changes only count rows that exist and never inserts one. Merging first means one UPDATE per
// bucket, and none where the changes cancel out.
void ApplyDeltas(SqlSession& session, Dialect dialect, const std::string& board, std::int32_t level,
                 const std::vector<BucketDelta>& deltas) {
    for (const BucketDelta& d : MergeBucketDeltas(deltas)) {
        SqlText sql(dialect);
        sql.Add("UPDATE key_counts SET n = n + ").Bind(d.delta);
        AddBoard(sql, board, level);
        sql.Add(" AND key_no = ").Bind(std::int64_t{d.key}).Add(" AND tier = ").Bind(std::int64_t{d.tier});
        sql.Add(" AND bucket = ").Bind(d.bucket);
        session.Run(sql);
    }
}

}  // namespace

std::vector<std::string> ModerationSchema(Dialect dialect) {
    // WITHOUT ROWID is SQLite syntax that PostgreSQL would reject. The players table must exist
    // before these statements run, as the index is built on it.
    bool pg = dialect == Dialect::Postgres;
    return {
        std::string("CREATE TABLE IF NOT EXISTS bans (auth TEXT NOT NULL PRIMARY KEY, reason TEXT NOT NULL, ") +
            "since_ms BIGINT NOT NULL)" + (pg ? "" : " WITHOUT ROWID"),
        // A player's rows are found by auth alone when the operator looks at him or removes him.
        "CREATE INDEX IF NOT EXISTS players_auth ON players (auth)",
    };
}

bool IsBanned(SqlSession& session, Dialect dialect, const std::string& auth) {
    SqlText sql(dialect);
    sql.Add("SELECT 1 FROM bans WHERE auth = ").Bind(auth);
    return !session.Run(sql).empty();
}

void Ban(SqlSession& session, Dialect dialect, const BanEntry& ban) {
    SqlText sql(dialect);
    sql.Add("INSERT INTO bans (auth, reason, since_ms) VALUES (").Bind(ban.auth).Add(", ").Bind(ban.reason);
    // A repeated ban replaces the reason but keeps the first time: banned at 1000 and again at
    // 2000, the entry still says 1000.
    sql.Add(", ").Bind(ban.sinceMs).Add(") ON CONFLICT (auth) DO UPDATE SET reason = excluded.reason");
    session.Run(sql);
}

bool Unban(SqlSession& session, Dialect dialect, const std::string& auth) {
    // Asked before the DELETE, because Run returns rows and not how many a statement changed.
    bool was = IsBanned(session, dialect, auth);
    SqlText sql(dialect);
    sql.Add("DELETE FROM bans WHERE auth = ").Bind(auth);
    session.Run(sql);
    return was;
}

std::optional<BanEntry> FindBan(SqlSession& session, Dialect dialect, const std::string& auth) {
    SqlText sql(dialect);
    sql.Add("SELECT reason, since_ms FROM bans WHERE auth = ").Bind(auth);
    auto rows = session.Run(sql);
    if (rows.empty()) return std::nullopt;
    return BanEntry{auth, rows[0][0].value_or(""), CellInt(rows[0], 1)};
}

std::vector<BoardRow> RowsOf(SqlSession& session, Dialect dialect, const std::string& auth) {
    SqlText sql(dialect);
    // The cells below are read by position, so the order here matters: k1 is cell 5 and lands in
    // keys[0]. The names are written out, so a change of KEY_COUNT must change this list too.
    sql.Add("SELECT board, level, id, auth, record, k1, k2, k3, k4, k5, k6, k7, k8 FROM players WHERE auth = ");
    sql.Bind(auth).Add(" ORDER BY board, level");
    std::vector<BoardRow> rows;
    for (const SqlRow& row : session.Run(sql)) {
        BoardRow r;
        r.board = row[0].value_or("");
        r.level = static_cast<std::int32_t>(CellInt(row, 1));
        r.player.id = CellInt(row, 2);
        r.player.auth = row[3].value_or("");
        r.player.record = row[4].value_or("");
        for (int i = 0; i < limits::KEY_COUNT; ++i) r.player.keys[i] = CellOptionalInt(row, 5 + i);
        rows.push_back(std::move(r));
    }
    return rows;
}

std::size_t RemoveRows(SqlSession& session, Dialect dialect, const std::string& auth,
                       const std::function<bool(const BoardRow&)>& which) {
    std::size_t removed = 0;
    // RowsOf has read all the rows before the first one is deleted, so the deletes cannot disturb
    // the reading.
    for (const BoardRow& row : RowsOf(session, dialect, auth)) {
        if (!which(row)) continue;
        std::vector<BucketDelta> deltas;
        // Key numbers start at 1 and the array at 0. An old value without a new one gives -1 in
        // each tier; an unset key gives nothing, as it was never counted.
        for (int i = 0; i < limits::KEY_COUNT; ++i) AddBucketDeltas(i + 1, row.player.keys[i], std::nullopt, deltas);
        ApplyDeltas(session, dialect, row.board, row.level, deltas);
        SqlText sql(dialect);
        // Relies on the id being unique across all boards and levels, since neither is named here.
        sql.Add("DELETE FROM players WHERE id = ").Bind(row.player.id);
        session.Run(sql);
        ++removed;
    }
    return removed;
}

std::int64_t EmptyBoard(SqlSession& session, Dialect dialect, const std::string& board, std::int32_t level) {
    SqlText count(dialect);
    count.Add("SELECT count(*) FROM players");
    AddBoard(count, board, level);
    // Counted first, as nothing is left to count after the deletes.
    auto rows = session.Run(count);
    for (const char* table : {"DELETE FROM players", "DELETE FROM key_counts"}) {
        SqlText sql(dialect);
        sql.Add(table);
        AddBoard(sql, board, level);
        session.Run(sql);
    }
    return rows.empty() ? 0 : CellInt(rows[0], 0);
}

RecountResult RecountBuckets(SqlSession& session, Dialect dialect, const std::string& board, std::int32_t level) {
    std::map<BucketKey, std::int64_t> counted = CountedFromRows(session, dialect, board, level);
    std::map<BucketKey, std::int64_t> kept = KeptCounts(session, dialect, board, level);
    RecountResult result;
    result.buckets = counted.size();
    // Finds buckets whose kept count is missing or different; the next loop finds kept ones that
    // no row fills. With A:3, B:1 counted and A:2, C:5 kept, A and B are wrong here and C there,
    // so wrong is 3.
    for (const auto& [bucket, n] : counted) {
        auto found = kept.find(bucket);
        if (found == kept.end() || found->second != n) ++result.wrong;
    }
    for (const auto& [bucket, n] : kept) {
        if (!counted.contains(bucket)) ++result.wrong;
    }
    if (result.wrong == 0) return result;
    // Clears the zero rows too, which KeptCounts left out, so the inserts below cannot meet a
    // leftover bucket.
    SqlText clear(dialect);
    clear.Add("DELETE FROM key_counts");
    AddBoard(clear, board, level);
    session.Run(clear);
    // Six values a row make at most 1200 parameters a statement, far below PostgreSQL's limit of
    // 65535. 450 buckets go in as 200, 200 and 50.
    constexpr std::size_t ROWS_PER_INSERT = 200;
    auto it = counted.begin();
    while (it != counted.end()) {
        SqlText sql(dialect);
        sql.Add("INSERT INTO key_counts (board, level, key_no, tier, bucket, n) VALUES ");
        // The inner loop advances the shared iterator, so the next statement starts where this one
        // stopped. A board without counted buckets inserts nothing.
        for (std::size_t i = 0; i < ROWS_PER_INSERT && it != counted.end(); ++i, ++it) {
            const auto& [key, tier, bucket] = it->first;
            sql.Add(i == 0 ? "(" : ", (").Bind(board).Add(", ").Bind(std::int64_t{level}).Add(", ");
            sql.Bind(std::int64_t{key}).Add(", ").Bind(std::int64_t{tier}).Add(", ").Bind(bucket).Add(", ");
            sql.Bind(it->second).Add(")");
        }
        session.Run(sql);
    }
    return result;
}

}  // namespace server
