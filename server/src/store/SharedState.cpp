/*
 * Keeps two small tables through single SQL statements on the caller's session: accepted
 * signatures with their expiry, and a counter per board and level. No function here opens a
 * transaction, so the caller decides what commits together. Recording a signature and raising a
 * version are each one upsert, leaving no gap between check and write.
 */
#include "SharedState.h"

#include "Store.h"

namespace server {

std::vector<std::string> SharedStateSchema(Dialect dialect) {
    // Rows then live in the primary key's own tree; Postgres has no such clause and would reject
    // it.
    const char* noRowid = dialect == Dialect::Sqlite ? " WITHOUT ROWID" : "";
    return {
        std::string("CREATE TABLE IF NOT EXISTS replays (signature TEXT NOT NULL PRIMARY KEY, ") +
            "expires_at BIGINT NOT NULL)" + noRowid,
        "CREATE INDEX IF NOT EXISTS replays_expiry ON replays (expires_at)",
        std::string("CREATE TABLE IF NOT EXISTS board_versions (board TEXT NOT NULL, level INTEGER NOT NULL, ") +
            "version BIGINT NOT NULL, PRIMARY KEY (board, level))" + noRowid,
    };
}

bool RememberSignature(SqlSession& session, Dialect dialect, const std::string& signature, std::int64_t nowMs,
                       std::int64_t expiresAtMs) {
    // An expired row not swept yet is taken over; a live one returns no row.
    SqlText sql(dialect);
    sql.Add("INSERT INTO replays (signature, expires_at) VALUES (").Bind(signature).Add(", ").Bind(expiresAtMs);
    // The comparison is strict, as in the sweep: a row expiring at 1000 still refuses at nowMs
    // 1000 and is taken over at 1001.
    sql.Add(") ON CONFLICT (signature) DO UPDATE SET expires_at = excluded.expires_at WHERE replays.expires_at < ");
    sql.Bind(nowMs).Add(" RETURNING expires_at");
    return !session.Run(sql).empty();
}

void SweepSignatures(SqlSession& session, Dialect dialect, std::int64_t nowMs) {
    SqlText sql(dialect);
    sql.Add("DELETE FROM replays WHERE expires_at < ").Bind(nowMs);
    session.Run(sql);
}

std::int64_t CountSignatures(SqlSession& session, Dialect dialect) {
    auto rows = session.Run(SqlText(dialect, "SELECT count(*) FROM replays"));
    return rows.empty() ? 0 : CellInt(rows[0], 0);
}

std::int64_t RaiseBoardVersion(SqlSession& session, Dialect dialect, const std::string& board, std::int32_t level) {
    SqlText sql(dialect);
    sql.Add("INSERT INTO board_versions (board, level, version) VALUES (").Bind(board).Add(", ");
    // The first raise stores 1, the next 2, so 0 stays free to mean no row. The table name before
    // version is needed because Postgres finds the bare column ambiguous beside excluded.
    sql.Bind(std::int64_t{level}).Add(", 1) ON CONFLICT (board, level) DO UPDATE SET version = ");
    sql.Add("board_versions.version + 1 RETURNING version");
    auto rows = session.Run(sql);
    if (rows.empty()) throw StoreError("no board version came back");
    return CellInt(rows[0], 0);
}

void RaiseEveryBoardVersion(SqlSession& session) {
    session.Exec("UPDATE board_versions SET version = version + 1");
}

// Read it in the same snapshot as the board's rows, or the version may not match them.
std::int64_t ReadBoardVersion(SqlSession& session, Dialect dialect, const std::string& board, std::int32_t level) {
    SqlText sql(dialect);
    sql.Add("SELECT version FROM board_versions WHERE board = ").Bind(board).Add(" AND level = ");
    sql.Bind(std::int64_t{level});
    auto rows = session.Run(sql);
    return rows.empty() ? 0 : CellInt(rows[0], 0);
}

}  // namespace server
