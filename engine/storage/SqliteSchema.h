#pragma once

namespace engine {

// The one table of a saved-progress file, shared by the code that opens it and the one that writes it.
inline constexpr int kSchemaVersion = 1;
// Rows are tiny, so small pages make each write append ~1 KiB to the WAL instead of ~4.
inline constexpr int kPageSize = 1024;

enum Kind : int { kIntKind = 1, kFloatKind = 2, kTextKind = 3 };

inline constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
inline constexpr const char* kUpsertSql =
    "INSERT OR REPLACE INTO kv(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5)";
inline constexpr const char* kRemoveSql = "DELETE FROM kv WHERE key = ?1";
inline constexpr const char* kRemoveAllSql = "DELETE FROM kv";

}  // namespace engine
