// What several servers on one database must agree on, kept in the database itself: the
// signatures already accepted (so a captured request is refused by every server and after any
// restart) and a version per board that each upload raises (so a kept top list is used only by a
// read that sees the very same board).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "SqlText.h"

namespace server {

// The tables, as a migration.
std::vector<std::string> SharedStateSchema(Dialect dialect);

// Stores the signature until `expiresAtMs`; false when it is held already and not yet expired.
bool RememberSignature(SqlSession& session, Dialect dialect, const std::string& signature, std::int64_t nowMs,
                       std::int64_t expiresAtMs);
// Forgets the signatures that expired before `nowMs`.
void SweepSignatures(SqlSession& session, Dialect dialect, std::int64_t nowMs);
std::int64_t CountSignatures(SqlSession& session, Dialect dialect);

// Inside the upload's transaction; the board's new version. Its row is locked until the commit,
// so the versions follow the commits' order.
std::int64_t RaiseBoardVersion(SqlSession& session, Dialect dialect, const std::string& board, std::int32_t level);
// After an operator's change to the rows: every board's version is raised, so no server keeps a
// list from before it.
void RaiseEveryBoardVersion(SqlSession& session);
// 0 for a board that never had an upload.
std::int64_t ReadBoardVersion(SqlSession& session, Dialect dialect, const std::string& board, std::int32_t level);

}  // namespace server
