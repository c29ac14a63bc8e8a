// The schema's numbered versions. Each server applies the ones a database lacks at start, inside
// one transaction its caller holds under a lock, and refuses a database newer than it knows.
#pragma once
#include <cstdint>

#include "SqlText.h"

namespace server {

// The newest version this server knows.
int KnownSchemaVersion();

// Runs inside the caller's transaction. Returns the version the database had before; throws a
// StoreError for a database newer than KnownSchemaVersion.
int ApplyMigrations(SqlSession& session, Dialect dialect);

}  // namespace server
