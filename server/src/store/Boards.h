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

// The player's row after an upload.
struct StoredScores {
    std::int64_t id = 0;
    KeyValues keys;
    std::int64_t boardVersion = 0;  // the board's version this upload made
};

// The value a key holds after an upload meets the stored one by the key's operator.
std::int32_t MeetValue(const std::optional<std::int32_t>& stored, const KeyUpload& key);

// Runs inside a transaction the caller holds. With PostgreSQL the player's row is locked, and the
// board's version row last of all. Registers
// the upload's device key or throws DeviceKeyTaken before anything is written.
StoredScores UploadScores(SqlSession& session, Dialect dialect, const ScoreUpload& upload);

// The device key registered for the auth, if any.
std::optional<std::string> ReadDeviceKey(SqlSession& session, Dialect dialect, const std::string& auth);

// The list part of a top list.
std::vector<RankedPlayer> ReadTopPlayers(SqlSession& session, Dialect dialect, const TopQuery& query);

// The caller's own place; 0 when he has no value for the ordering key.
std::int64_t ReadOwnRank(SqlSession& session, Dialect dialect, const TopQuery& query);

// Players strictly ahead of the player (id, keys) in the query's order; his value for the ordering
// key must be there.
std::int64_t ReadPlayersAhead(SqlSession& session, Dialect dialect, const TopQuery& query, std::int64_t id,
                              const KeyValues& keys);

// Whether a player with `scores` sorts ahead of `other` in the query's order.
bool SortsAhead(const StoredScores& scores, const RankedPlayer& other, const TopQuery& query);

}  // namespace server
