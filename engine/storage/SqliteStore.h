#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's settings in one SQLite file. Reads come from a cache filled at
// open, so they cost a hash lookup; each write is its own committed transaction
// (WAL, synchronous=NORMAL), and WAL checkpoints run on a worker thread so
// they never land on the frame. Not thread-safe: use it from one thread.
class SqliteStore final : public KeyValueStore {
public:
    // Never fails: a file that is unreadable, not a database, damaged or of
    // another schema is moved aside and replaced by a fresh one; if no file can
    // be used at all, values are kept in memory only (and an error is logged).
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file);
    ~SqliteStore() override;

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    const std::filesystem::path& Path() const { return path_; }
    // Where a bad file found at Path() was moved when this store opened.
    std::optional<std::filesystem::path> QuarantinedFile() const { return quarantined_; }
    // False when the values live only in memory and will be lost at exit.
    bool IsPersistent() const { return persistent_; }

private:
    class Checkpointer;

    explicit SqliteStore(std::filesystem::path path);

    bool IsUnsaved(std::string_view key) const;
    void Save(std::string_view key);
    bool Write(std::string_view key);
    bool Step(sqlite3_stmt* statement);
    void Committed();
    void Failed(std::string_view what);

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };

    std::filesystem::path path_;
    std::optional<std::filesystem::path> quarantined_;
    bool persistent_ = false;

    MemoryStore cache_;
    // Keys whose last write failed; retried after the next write that succeeds.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> unsaved_;
    std::size_t failedWrites_ = 0;
    std::string lastError_;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    std::unique_ptr<Checkpointer> checkpointer_;
};

}  // namespace engine
