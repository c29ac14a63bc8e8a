#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteWriter.h"

namespace engine {

// The player's saved progress in one SQLite file. Reads come from a cache
// filled at open, so they cost a hash lookup. A write updates the cache and
// joins the frame's writes; as the next frame begins they go over together to
// a writer thread, which commits them as one transaction (WAL,
// synchronous=NORMAL), so the frame never waits for the disk and a killed
// process leaves a frame's writes in the file whole or not at all. A value is
// in the file within a frame of being set. Writes made with no frame running
// (tools, tests) go over with WaitUntilWritten or at close. Not thread-safe:
// use it from one thread.
class SqliteStore final : public KeyValueStore {
public:
    // Never fails: a file that is not a database, is damaged or of another
    // schema is moved aside and replaced by a fresh one. A file that cannot be
    // written as it is (permissions, a full or failing disk, a folder where
    // SQLite keeps its log) is left untouched: what it holds is shown, values
    // are kept in memory, and saving starts as soon as the file can be written
    // again, tried now and then without holding up a frame. The log says once
    // what is wrong and what to fix.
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
    void BeginFrame() override;

    // Hands over the writes made so far, as a frame's beginning would, and waits
    // until they have been committed, or have failed and been reported; for
    // tests, tools and benchmarks, never the frame.
    void WaitUntilWritten();

    const std::filesystem::path& Path() const { return path_; }
    // Where a bad file found at Path() was moved when this store opened.
    std::optional<std::filesystem::path> QuarantinedFile() const { return quarantined_; }
    // False while the values live only in memory (they are lost at exit unless
    // the file can be written by then).
    bool IsPersistent() const;

private:
    explicit SqliteStore(std::filesystem::path path);

    void StartWriter(sqlite3* db);
    void Save(std::string_view key);
    void HandOverFrame();
    void Report();

    std::filesystem::path path_;
    std::optional<std::filesystem::path> quarantined_;
    MemoryStore cache_;
    std::unique_ptr<SqliteWriter> writer_;
    SqliteWriter::Batch frame_;  // the writes of the frame running now
    // Batches handed over when the last frame began: the next frame begins once they are in.
    std::uint64_t handedOverAtLastFrame_ = 0;
};

}  // namespace engine
