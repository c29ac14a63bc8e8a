// The rows a get asks for beside its top list: the caller's neighbours and a list of players by
// auth. Both stores run them in the read that answers the top list.
#pragma once
#include <vector>

#include "SqlText.h"
#include "Store.h"

namespace server {

// The list part of a top list that starts below the top (query.from above 1).
std::vector<RankedPlayer> ReadPage(SqlSession& session, Dialect dialect, const TopQuery& query);

// The caller's row and the query.around rows on either side of it, with their places; empty
// when the caller is not ranked (ownRank 0).
std::vector<PlacedPlayer> ReadAround(SqlSession& session, Dialect dialect, const TopQuery& query, std::int64_t ownRank);

// The rows of query.owners that have a value for the ordering key, best first, with their places.
std::vector<PlacedPlayer> ReadOwners(SqlSession& session, Dialect dialect, const TopQuery& query);

}  // namespace server
