// The saved progress under trouble the player did not make: permissions, a
// full disk, leftovers in its folder, a flood of writes.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SqliteStore.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reachable by the unprivileged user the permission cases run as.
class Folder : public tarnwick::test::ScratchDir {
public:
    // Setting the mode after creation gives exactly 0777, because a chmod is not cut down by the
    // umask as a newly made folder's mode is.
    Folder() : ScratchDir("trouble") { fs::permissions(Path(), fs::perms::all); }
};

// Keeps the lines a log sink hears. The sinks hold it by reference, so a test declares it before
// its sink and it is destroyed after it.
struct Lines {
    std::vector<std::pair<LogLevel, std::string>> all;
    // The level must match exactly: a text logged as Warning is not found when Error is asked for.
    bool Any(LogLevel level, std::string_view part) const {
        for (const auto& [l, text] : all) {
            if (l == level && text.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::string Text() const {
        std::string out;
        for (const auto& line : all) out += line.second + "\n";
        return out;
    }
};

// Permissions mean nothing to root, so as root the case runs in a child
// process as the unprivileged user; it returns what went wrong, empty when
// all held.
void AsPlainUser(const std::function<std::string()>& check) {
    // A gtest failure recorded in the forked child would be lost with that process, so the child
    // sends its findings through this pipe as text and the parent turns them into a failure.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::close(report[0]);
        // The group is given up first, since after setuid the process no longer has the right to
        // change it. The exit codes tell the outcomes apart: 0 all held, 1 a check failed, 3 the
        // user could not be changed, 4 the report could not be written.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        const std::string failures = check();
        // Leaving through _exit skips the exit handlers and stdio flushing that the child
        // inherited from the test program, which would otherwise run in both processes.
        if (!failures.empty() && ::write(report[1], failures.data(), failures.size()) < 0) ::_exit(4);
        ::_exit(failures.empty() ? 0 : 1);
    }
    ::close(report[1]);
    std::string failures;
    char buffer[512];
    // The read returns 0 only when every write end is closed, which is why the parent closes its
    // own copy first. Reading to the end before waitpid matters too: a child whose report is
    // larger than the pipe's buffer would block in write while the parent waited for it.
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        failures.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status to read, so this must hold before WEXITSTATUS
    // means anything.
    ASSERT_TRUE(WIFEXITED(status)) << failures;
    EXPECT_EQ(WEXITSTATUS(status), 0) << failures;
}

// Expects a std::string named failures in scope and adds to it instead of stopping, so one run
// reports each check that failed. The text is only evaluated on failure, so log.Text() costs
// nothing otherwise, and the do-while makes the macro a single statement.
#define CHECK_THAT(condition, what)                             \
    do {                                                        \
        if (!(condition)) failures += std::string(what) + "\n"; \
    } while (0)

// The store is closed on return, so callers can change permissions or put things in its way with
// no connection open. Later checks expect exactly these values: 15, 274 and "Wren".
void SaveProgress(const fs::path& file) {
    auto store = SqliteStore::Open(file);
    store->SetInt("level", 15);
    store->SetInt("bestScore", 274);
    store->SetString("name", "Wren");
}

// With the error code, a folder that cannot be opened gives an empty list instead of an exception.
// An empty result therefore proves something only where the caller can list the folder.
std::vector<fs::path> CorruptCopies(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(entry.path());
    }
    return found;
}

TEST(StoreTrouble, AReadOnlyStoreKeepsItsFileAndShowsTheProgress) {
    Folder dir;
    const fs::path file = dir.Path() / "store.db";
    SaveProgress(file);
    // Only the file loses its write permission. The folder stays open to everyone, so the plain
    // user could still rename the file, and the checks below show that the store does not.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    AsPlainUser([&] {
        std::string failures;
        Lines log;
        ScopedLogSink sink([&](LogLevel level, std::string_view text) { log.all.emplace_back(level, text); });
        {
            // The inner block closes the store before the log is checked, so lines written while
            // closing are included.
            auto store = SqliteStore::Open(file);
            CHECK_THAT(store->GetInt("level") == 15, "the saved level is shown");
            CHECK_THAT(store->GetInt("bestScore") == 274, "the best score is shown");
            CHECK_THAT(!store->IsPersistent(), "nothing claims to be saved");
            CHECK_THAT(!store->QuarantinedFile(), "the file is not moved aside");
            store->SetInt("level", 16);  // kept in memory only
            CHECK_THAT(store->GetInt("level") == 16, "play goes on");
        }
        CHECK_THAT(log.Any(LogLevel::Error, "read-only"), "the log says the file is read-only:\n" + log.Text());
        CHECK_THAT(log.Any(LogLevel::Error, "chmod"), "the log says what to fix:\n" + log.Text());
        CHECK_THAT(CorruptCopies(dir.Path()).empty(), "no copy was moved aside");
        return failures;
    });
    // The child changed only its own memory, so the parent now opens the file normally and must
    // find 15, not the 16 that was set during the run.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    auto store = SqliteStore::Open(file);
    EXPECT_EQ(store->GetInt("level"), 15);
    EXPECT_EQ(store->GetInt("bestScore"), 274);
}

TEST(StoreTrouble, AnUnreadableStoreOrFolderIsLeftAsItIs) {
    Folder dir;
    const fs::path folder = dir.Path() / "data";
    const fs::path file = folder / "store.db";
    // Nothing here makes the data folder, so this relies on Open to create it.
    SaveProgress(file);
    // The first round locks the file alone; the second locks the folder, so that the path to the
    // file cannot even be followed.
    for (const fs::path& locked : {file, folder}) {
        fs::permissions(locked, fs::perms::none);
        AsPlainUser([&] {
            std::string failures;
            Lines log;
            ScopedLogSink sink([&](LogLevel level, std::string_view text) { log.all.emplace_back(level, text); });
            auto store = SqliteStore::Open(file);
            CHECK_THAT(!store->IsPersistent(), "nothing claims to be saved");
            CHECK_THAT(!store->QuarantinedFile(), "the file is not moved aside");
            // The expected text comes from the C library, so it agrees with what the system calls
            // this error.
            CHECK_THAT(log.Any(LogLevel::Error, std::strerror(EACCES)), "the log names the permission:\n" + log.Text());
            CHECK_THAT(!log.Any(LogLevel::Error, "File exists"), "no hunt for a free name:\n" + log.Text());
            CHECK_THAT(log.Any(LogLevel::Error, "chmod"), "the log says what to fix:\n" + log.Text());
            return failures;
        });
        // Unlocked at the end of each round, so only one of the two is locked at a time and the
        // final checks can read both. A failed ASSERT inside AsPlainUser returns only from that
        // helper, so this line is still reached.
        fs::permissions(locked, fs::perms::owner_all);
    }
    EXPECT_TRUE(CorruptCopies(folder).empty());
    auto store = SqliteStore::Open(file);
    EXPECT_EQ(store->GetInt("level"), 15);
    EXPECT_EQ(store->GetString("name"), "Wren");
}

TEST(StoreTrouble, AFolderWhereTheJournalGoesIsNamed) {
    Folder dir;
    const fs::path file = dir.Path() / "store.db";
    SaveProgress(file);
    // SQLite names its rollback journal by adding "-journal" to the database's name, so this
    // folder takes the place where that file would go.
    fs::create_directories(dir.Path() / "store.db-journal");
    Lines log;
    ScopedLogSink sink([&](LogLevel level, std::string_view text) { log.all.emplace_back(level, text); });
    auto store = SqliteStore::Open(file);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(log.Any(LogLevel::Error, "store.db-journal' is a folder")) << log.Text();
    EXPECT_TRUE(CorruptCopies(dir.Path()).empty());
}

// However fast values come, the WAL is folded back before it grows past its limit.
TEST(StoreTrouble, TheWalStaysSmallUnderAFloodOfWrites) {
    Folder dir;
    const fs::path file = dir.Path() / "store.db";
    const fs::path wal = dir.Path() / "store.db-wal";
    std::uintmax_t largest = 0;
    {
        auto store = SqliteStore::Open(file);
        for (int i = 0; i < 60000; ++i) {
            // 60000 writes over 40 keys overwrite each key 1500 times: the data stays small while
            // the log gets a steady stream of changes.
            store->SetInt("key." + std::to_string(i % 40), i);
            if (i % 500 == 0) {
                std::error_code ec;
                // On an error file_size returns the largest uintmax_t, so a WAL that cannot be
                // measured fails the limit below instead of passing as empty.
                largest = std::max(largest, fs::file_size(wal, ec));
            }
        }
        store->WaitUntilWritten();
        std::error_code ec;
        // Measured while the store is still open, because SQLite normally deletes the WAL when the
        // last connection closes.
        largest = std::max(largest, fs::file_size(wal, ec));
    }
    // The limit is 2 << 20 = 2097152 bytes, or 2 MiB.
    EXPECT_LT(largest, std::uintmax_t{2} << 20) << "bytes of WAL";
    auto store = SqliteStore::Open(file);
    // The last 40 writes are 59960 to 59999, and 59960 is a multiple of 40, so key.7 was last
    // given 59967.
    for (int key = 0; key < 40; ++key) EXPECT_EQ(store->GetInt("key." + std::to_string(key)), 59960 + key);
}

// A small disk of its own, filled up, then given room again.
class TinyDisk {
public:
    // Mounting needs privileges, so a failure is kept rather than reported, and each test asks
    // Mounted() and skips itself. The size of 256k is small enough to fill at once.
    explicit TinyDisk(const fs::path& at) : path_(at) {
        fs::create_directories(path_);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=256k,mode=0777") == 0;
        if (!mounted_) why_ = std::strerror(errno);
    }
    ~TinyDisk() {
        // A lazy unmount succeeds even if a file on the disk is still open. The tests declare the
        // disk after their Folder, so it is detached before the Folder's destructor runs.
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const fs::path& path() const { return path_; }

    // Nothing on it can be written, not even by root, until it is made writable again.
    bool MakeReadOnly(bool readOnly) const {
        // A remount changes the flags of the existing mount and keeps its files. Linux refuses to
        // turn a mount read-only while a file on it is open for writing, so no store may be open
        // on the disk when this is called with true.
        return ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0),
                       "size=256k,mode=0777") == 0;
    }
    // Fills what is left; returns the file to remove to free it.
    fs::path Fill() const {
        const fs::path filler = path_ / "filler";
        std::ofstream out(filler, std::ios::binary);
        const std::string block(4096, 'x');
        // The loop has no count: it ends when a write fails, which is the sign that no room is
        // left.
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
        return filler;
    }

private:
    fs::path path_;
    bool mounted_ = false;
    // The system's message for a failed mount, empty when it worked; the tests print it as the
    // reason for skipping.
    std::string why_;
};

TEST(StoreTrouble, AFullDiskLosesNothingOnceThereIsRoomAgain) {
    Folder dir;
    TinyDisk disk(dir.Path() / "disk");
    if (!disk.Mounted()) GTEST_SKIP() << "needs a small tmpfs of its own, which needs root (" << disk.Why() << ")";
    const fs::path file = disk.path() / "store.db";
    Lines log;
    ScopedLogSink sink([&](LogLevel level, std::string_view text) { log.all.emplace_back(level, text); });
    {
        auto store = SqliteStore::Open(file);
        store->SetInt("level", 1);
        // Gets the first value into the file while there is still room, so the trouble starts with
        // a store that works.
        store->WaitUntilWritten();
        const fs::path filler = disk.Fill();
        // Every value a run would show, on a disk with no room at all.
        for (int i = 1; i <= 300; ++i) {
            store->SetInt("level", i);
            store->SetInt("bestScore", 10 * i);
            store->SetString("note." + std::to_string(i % 30), std::string(200, static_cast<char>('a' + i % 26)));
        }
        // This has to return even though nothing can be saved; by then a try has failed and the
        // log must say it will be retried.
        store->WaitUntilWritten();
        EXPECT_TRUE(log.Any(LogLevel::Error, "retried")) << log.Text();
        fs::remove(filler);
        // No further write: the writer keeps trying on its own.
        for (int wait = 0; wait < 100 && !log.Any(LogLevel::Info, "again"); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            store->WaitUntilWritten();
        }
        EXPECT_TRUE(log.Any(LogLevel::Info, "again")) << log.Text();
    }
    auto store = SqliteStore::Open(file);
    // A new store reads from the disk, so these are the values of the last round, i = 300: level
    // 300, bestScore 10 * 300 = 3000, and note.0 filled with 'o', since 300 % 26 = 14.
    EXPECT_EQ(store->GetInt("level"), 300);
    EXPECT_EQ(store->GetInt("bestScore"), 3000);
    EXPECT_EQ(store->GetString("note.0"), std::string(200, static_cast<char>('a' + 300 % 26)));
}

// Space that comes back only when the game closes is still used for what is left.
TEST(StoreTrouble, AFullDiskAtExitIsCheckpointedBeforeTheLastTry) {
    Folder dir;
    TinyDisk disk(dir.Path() / "disk");
    if (!disk.Mounted()) GTEST_SKIP() << "needs a small tmpfs of its own, which needs root (" << disk.Why() << ")";
    const fs::path file = disk.path() / "store.db";
    Lines log;
    ScopedLogSink sink([&](LogLevel level, std::string_view text) { log.all.emplace_back(level, text); });
    auto writeNotes = [](SqliteStore& store, char letter) {
        // Each of the 20 notes is rewritten 15 times at a fixed length of 300, so a second pass
        // with another letter needs no more room in the database file than the first.
        for (int i = 0; i < 300; ++i) store.SetString("note." + std::to_string(i % 20), std::string(300, letter));
        store.WaitUntilWritten();
    };
    // The temporary store lives until the end of this statement, so it is closed again before the
    // next one opens.
    writeNotes(*SqliteStore::Open(file), 'm');  // the file grows to hold them
    {
        auto store = SqliteStore::Open(file);
        // WAL frames that a checkpoint folds back into the file and gives the space of.
        writeNotes(*store, 'n');
        // The filler is never removed in this test. The two values set next can only be saved with
        // space the store frees itself while closing at the end of the block.
        disk.Fill();
        store->SetInt("level", 13);
        store->SetInt("bestScore", 194);
    }
    auto store = SqliteStore::Open(file);
    EXPECT_EQ(store->GetInt("level"), 13) << log.Text();
    EXPECT_EQ(store->GetInt("bestScore"), 194);
}

// What a game killed while saving leaves: the file and a log holding its latest
// values, and the log's shared-memory file gone.
void LeaveAKilledGame(const fs::path& file) {
    // The store is built in a side folder and copied while open, since a clean close would fold
    // the log into the file and delete it.
    const fs::path elsewhere = file.parent_path() / "elsewhere";
    fs::create_directories(elsewhere);
    auto store = SqliteStore::Open(elsewhere / "store.db");
    store->SetInt("level", 15);
    store->SetInt("bestScore", 274);
    store->SetString("name", "Wren");
    // Without this wait the copies could be taken before the values had reached the files.
    store->WaitUntilWritten();
    fs::copy_file(elsewhere / "store.db", file);
    fs::copy_file(elsewhere / "store.db-wal", file.string() + "-wal");
    store.reset();
    fs::remove_all(elsewhere);
}

// Ways the data folder can stop the saved progress from being written while
// the file itself is fine, and how the player puts it right.
struct Blocker {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Runs before block, while the disk can still be written, and leaves no store open.
    void (*prepare)(const fs::path& file);
    // Returns what is needed to undo it.
    std::function<void()> (*block)(const TinyDisk& disk, const fs::path& file);
    const char* said;  // in the one error line
};

// The lambdas capture nothing, so they convert to the plain function pointers of Blocker. Each
// spells out std::function as its return type because the undo lambda it returns has a type of its
// own.
const Blocker kBlockers[] = {
    {"FullDisk", SaveProgress,
     [](const TinyDisk& disk, const fs::path&) -> std::function<void()> {
         const fs::path filler = disk.Fill();
         // The path is captured by value, because the local is gone by the time the undo runs.
         return [filler] { fs::remove(filler); };
     },
     "make room on the disk"},
    {"ReadOnlyFolder", SaveProgress,
     [](const TinyDisk& disk, const fs::path&) -> std::function<void()> {
         EXPECT_TRUE(disk.MakeReadOnly(true)) << std::strerror(errno);
         // Holds the disk by reference, so the disk must outlive the undo; the test keeps both as
         // locals and declares the disk first.
         return [&disk] { EXPECT_TRUE(disk.MakeReadOnly(false)) << std::strerror(errno); };
     },
     "writable"},
    {"ReadOnlyFolderAfterAKill", LeaveAKilledGame,
     [](const TinyDisk& disk, const fs::path&) -> std::function<void()> {
         // Harder than the case above: the latest values are in the log, and SQLite normally
         // creates the missing shared-memory file to read one, which a read-only folder does not
         // allow.
         EXPECT_TRUE(disk.MakeReadOnly(true)) << std::strerror(errno);
         return [&disk] { EXPECT_TRUE(disk.MakeReadOnly(false)) << std::strerror(errno); };
     },
     "writable"},
    {"FolderInPlaceOfTheLog", SaveProgress,
     [](const TinyDisk&, const fs::path& file) -> std::function<void()> {
         const fs::path wal = file.string() + "-wal";
         // The inner folder keeps the blocking one from being empty, so a plain remove cannot
         // clear it out of the way.
         fs::create_directories(wal / "inside");
         return [wal] { fs::remove_all(wal); };
     },
     "store.db-wal' is a folder"},
};

class BlockedFolder : public ::testing::TestWithParam<Blocker> {};

// The progress in the file is shown, the trouble is told once, and saving
// resumes on its own once the trouble is gone, with nothing in the file lost.
TEST_P(BlockedFolder, ShowsTheSavedProgressAndSavesAgainOnceItCan) {
    const Blocker& blocker = GetParam();
    Folder dir;
    TinyDisk disk(dir.Path() / "disk");
    if (!disk.Mounted()) GTEST_SKIP() << "needs a small tmpfs of its own, which needs root (" << disk.Why() << ")";
    const fs::path file = disk.path() / "store.db";
    blocker.prepare(file);
    // The order matters: the progress is saved first, then the way is blocked, and only then does
    // the sink start, so the log holds just what the blocked store says.
    const std::function<void()> unblock = blocker.block(disk, file);
    Lines log;
    ScopedLogSink sink([&](LogLevel level, std::string_view text) { log.all.emplace_back(level, text); });
    {
        auto store = SqliteStore::Open(file);
        EXPECT_EQ(store->GetInt("level"), 15) << log.Text();
        EXPECT_EQ(store->GetInt("bestScore"), 274);
        EXPECT_EQ(store->GetString("name"), "Wren");
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_FALSE(store->QuarantinedFile());
        for (int frame = 0; frame < 30; ++frame) {
            // The level is 16 for frames 0 to 9, 17 for 10 to 19 and 18 for 20 to 29, so 18 must
            // be in the file at the end.
            store->SetInt("level", 16 + frame / 10);
            store->BeginFrame();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));  // past a try to write again
        store->BeginFrame();
        store->BeginFrame();
        // Thirty frames of changes and a later try must not repeat the message, so exactly one
        // Error line is allowed.
        EXPECT_EQ(
            std::count_if(log.all.begin(), log.all.end(), [](const auto& l) { return l.first == LogLevel::Error; }), 1)
            << "one line tells what is wrong:\n"
            << log.Text();
        EXPECT_TRUE(log.Any(LogLevel::Error, blocker.said)) << log.Text();
        EXPECT_TRUE(log.Any(LogLevel::Error, "shown")) << log.Text();
        EXPECT_FALSE(log.Any(LogLevel::Warning, "cannot be read")) << "the log was read too:\n" << log.Text();

        unblock();
        // At most 150 rounds of 20 ms, about 3 seconds. BeginFrame is called as a running game
        // would call it, and no value is set meanwhile.
        for (int wait = 0; wait < 150 && !store->IsPersistent(); ++wait) {
            store->BeginFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(store->IsPersistent()) << log.Text();
        store->SetInt("bestScore", 300);
        store->WaitUntilWritten();
        EXPECT_TRUE(log.Any(LogLevel::Info, "again")) << log.Text();
    }
    // Checked after the block so that a complaint made while closing counts too.
    EXPECT_FALSE(log.Any(LogLevel::Error, "lost")) << log.Text();
    auto store = SqliteStore::Open(file);
    // The 18 was set while saving was blocked, 300 came after it resumed, and the name was never
    // set by this store, so it must have survived in the file.
    EXPECT_EQ(store->GetInt("level"), 18);
    EXPECT_EQ(store->GetInt("bestScore"), 300);
    EXPECT_EQ(store->GetString("name"), "Wren");
}

// The blocker's name ends each test's name, as in
// ShowsTheSavedProgressAndSavesAgainOnceItCan/FullDisk.
INSTANTIATE_TEST_SUITE_P(StoreTrouble, BlockedFolder, ::testing::ValuesIn(kBlockers),
                         [](const auto& info) { return std::string(info.param.name); });

// Progress the file holds that was not shown (changed by another program
// while the game could not write) is never written over.
TEST(StoreTrouble, AFileChangedWhileItCouldNotBeWrittenIsLeftAsItIs) {
    Folder dir;
    const fs::path file = dir.Path() / "store.db";
    SaveProgress(file);
    const fs::path wal = file.string() + "-wal";
    fs::create_directories(wal);
    Lines log;
    ScopedLogSink sink([&](LogLevel level, std::string_view text) { log.all.emplace_back(level, text); });
    {
        auto store = SqliteStore::Open(file);
        EXPECT_EQ(store->GetInt("level"), 15);
        store->SetInt("level", 16);
        store->WaitUntilWritten();  // a try to save it has failed; the next is a while away
        fs::remove(wal);
        {
            ScopedLogSink quiet([](LogLevel, std::string_view) {});
            // A second store plays the other program. It is a temporary, so it is closed and its
            // 500 is in the file before the loop below starts.
            SqliteStore::Open(file)->SetInt("bestScore", 500);
        }
        for (int wait = 0; wait < 100 && !log.Any(LogLevel::Error, "other progress"); ++wait) {
            store->BeginFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(log.Any(LogLevel::Error, "other progress")) << log.Text();
        EXPECT_FALSE(store->IsPersistent());
    }
    auto store = SqliteStore::Open(file);
    // The first store's 16 is given up: the file keeps the level it had and the other program's
    // score.
    EXPECT_EQ(store->GetInt("level"), 15);
    EXPECT_EQ(store->GetInt("bestScore"), 500);
}

}  // namespace
}  // namespace engine
