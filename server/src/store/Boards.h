// The board logic both stores share: the schema, the best-value upsert and the ranked read,
// written once against SqlSession.
#pragma once
#include <string>
#include <vector>

#include "SqlText.h"
#include "Store.h"

namespace server {

// Statements that create the tables and indexes when they do not exist yet.
std::vector<std::string> BoardSchema(Dialect dialect);

// Runs inside a transaction the caller holds. With PostgreSQL the player's row is locked.
void UploadScores(SqlSession& session, Dialect dialect, const ScoreUpload& upload);

// Runs inside one snapshot when the caller holds a transaction.
TopList ReadTop(SqlSession& session, Dialect dialect, const TopQuery& query);

}  // namespace server
