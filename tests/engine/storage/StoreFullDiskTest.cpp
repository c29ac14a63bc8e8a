// The saved progress on a disk that has run full: what folding the log back
// wins is used at once, and a clear-all made meanwhile stays a clear-all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SqliteStore.h"
#include "tests/support/TinyDisk.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using tarnwick::test::TinyDisk;

class Lines {
public:
    Lines() : sink_([this](LogLevel level, std::string_view text) { all_.emplace_back(level, std::string(text)); }) {}
    int Count(LogLevel level) const {
        int n = 0;
        for (const auto& line : all_) n += line.first == level;
        return n;
    }
    std::string Text() const {
        std::string out;
        for (const auto& line : all_) out += line.second + "\n";
        return out;
    }

private:
    std::vector<std::pair<LogLevel, std::string>> all_;
    ScopedLogSink sink_;
};

// True when not one more byte can be written on the disk.
bool IsFull(const TinyDisk& disk) {
    const fs::path probe = disk.path() / "probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return errno == ENOSPC;
    const char byte = 'p';
    const bool full = ::write(fd, &byte, 1) < 0 && errno == ENOSPC;
    ::close(fd);
    fs::remove(probe);
    return full;
}

std::string Note(int i, std::size_t size) {
    return std::string(size, static_cast<char>('a' + i % 26));
}

TEST(StoreFullDisk, TheLogIsFoldedBackAndTheCommitRetriedAtOnce) {
    TinyDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << "needs a small tmpfs of its own, which needs root (" << disk.Why() << ")";
    const fs::path file = disk.path() / "store.db";
    // The file grows to hold the notes, so folding the log back into it needs no room.
    {
        auto store = SqliteStore::Open(file);
        for (int key = 0; key < 20; ++key) store->SetString("note." + std::to_string(key), Note(25, 300));
    }
    Lines log;
    auto store = SqliteStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    // One commit each: the log holds about a hundred pages.
    for (int i = 0; i < 100; ++i) {
        store->SetString("note." + std::to_string(i % 20), Note(i, 300));
        store->WaitUntilWritten();
    }
    disk.Fill();
    ASSERT_TRUE(IsFull(disk));

    // Far more than any slack at the end of a file: it needs the log's room.
    store->SetString("big", Note(7, 16 * 1024));
    store->WaitUntilWritten();
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the first commit was let fail:\n" << log.Text();
    store.reset();

    store = SqliteStore::Open(file);
    EXPECT_EQ(store->GetString("big"), Note(7, 16 * 1024));
    EXPECT_EQ(store->GetString("note.19"), Note(99, 300));
}

TEST(StoreFullDisk, AClearAllAfterAFailedCommitDoesNotBringTheFailedValuesBack) {
    TinyDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << "needs a small tmpfs of its own, which needs root (" << disk.Why() << ")";
    const fs::path file = disk.path() / "store.db";
    Lines log;
    {
        auto store = SqliteStore::Open(file);
        store->SetInt("level", 4);
        store->WaitUntilWritten();
        const fs::path filler = disk.Fill();
        // More than folding the log back frees: these cannot be saved.
        for (int i = 0; i < 30; ++i) store->SetString("note." + std::to_string(i), Note(i, 2000));
        store->WaitUntilWritten();
        ASSERT_GE(log.Count(LogLevel::Error), 1) << "the notes were saved on a full disk:\n" << log.Text();

        store->DeleteAll();
        store->WaitUntilWritten();
        store->SetInt("lives", 3);  // after the clear: kept
        store->WaitUntilWritten();
        EXPECT_FALSE(store->HasKey("note.0"));
        fs::remove(filler);
    }  // with room again, closing saves what is waiting

    auto store = SqliteStore::Open(file);
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(store->HasKey("note." + std::to_string(i))) << i;
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_EQ(store->GetInt("lives"), 3) << log.Text();
}

}  // namespace
}  // namespace engine
