#include "Migrations.h"

#include <string>
#include <vector>

#include "Boards.h"
#include "Moderation.h"
#include "SharedState.h"
#include "Store.h"

namespace server {
namespace {

struct Migration {
    int version;
    std::vector<std::string> (*statements)(Dialect);
};

// In order; a new version is one more line. Version 1 is the schema from before versions were
// kept: its statements create only what is missing, so older databases pass through it as well.
constexpr Migration MIGRATIONS[] = {
    {1, BoardSchema},
    {2, SharedStateSchema},
    {3, ModerationSchema},
};

}  // namespace

int KnownSchemaVersion() {
    return std::end(MIGRATIONS)[-1].version;
}

int ApplyMigrations(SqlSession& session, Dialect dialect) {
    session.Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    auto rows = session.Run(SqlText(dialect, "SELECT max(version) FROM schema_version"));
    int current = rows.empty() || !rows[0][0] ? 0 : static_cast<int>(CellInt(rows[0], 0));
    if (current > KnownSchemaVersion()) {
        throw StoreError("the database's schema is version " + std::to_string(current) +
                         ", newer than this server knows (" + std::to_string(KnownSchemaVersion()) +
                         "): run a newer server");
    }
    for (const Migration& migration : MIGRATIONS) {
        if (migration.version <= current) continue;
        for (const std::string& statement : migration.statements(dialect)) session.Exec(statement);
    }
    if (current < KnownSchemaVersion()) {
        session.Exec("DELETE FROM schema_version");
        session.Exec("INSERT INTO schema_version (version) VALUES (" + std::to_string(KnownSchemaVersion()) + ")");
    }
    return current;
}

}  // namespace server
