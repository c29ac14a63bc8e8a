/*
 * Runs one set of expectations on the in-memory store and on the SQLite store, and for SQLite
 * again after closing and reopening the file, so values must hold both as written and as saved.
 * The plain tests then put the SQLite store through bulk writes, a killed process, failing
 * commits, an unusable folder and damaged or foreign files. A writer thread commits the values, so
 * a test that needs them in the file before its next step calls WaitUntilWritten, begins new
 * frames or closes the store. Log lines are captured throughout, since what the store reports is
 * part of what is checked.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using TempDir = tarnwick::test::ScratchDir;

// Collects log lines, which also keeps expected warnings out of the test output.
class LogCapture {
public:
    // The line arrives as a view and is stored as a string, so it stays readable after the call.
    // The sink holds `this`, so the object must stay where it was built.
    LogCapture() : sink_([this](LogLevel level, std::string_view line) { lines_.emplace_back(level, line); }) {}

    // Matches the level exactly: errors do not count as warnings, which is why callers add the
    // two.
    int Count(LogLevel level) const {
        int count = 0;
        for (const auto& [lineLevel, line] : lines_) count += lineLevel == level;
        return count;
    }
    // Level and text must match in the same line.
    bool Any(LogLevel level, std::string_view part) const {
        for (const auto& [lineLevel, line] : lines_) {
            if (lineLevel == level && line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::string All() const {
        std::string all;
        for (const auto& entry : lines_) all += entry.second + "\n";
        return all;
    }

private:
    std::vector<std::pair<LogLevel, std::string>> lines_;
    // Declared after lines_, so it is destroyed first and no line can arrive once the vector is
    // gone.
    ScopedLogSink sink_;
};

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as empty,
// so a caller that compares contents should first check that it got some.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on the file through a connection of its own, as another program would.
void ExecOn(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper; the calling test goes on, already marked as failed.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The store's writer or checkpointer may hold the file's lock for a moment.
    sqlite3_busy_timeout(db, 5000);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message, so it has to be freed by SQLite; with no error the pointer is
    // null and this does nothing.
    sqlite3_free(error);
    sqlite3_close(db);
}

// NaN is unequal even to itself, so it is checked by kind. Everything else is compared by bits,
// because == would let 0.0f pass for -0.0f.
void ExpectSameFloat(float actual, float expected) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << actual;
    } else {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected))
            << actual << " vs " << expected;
    }
}

const std::vector<std::pair<std::string, int>>& IntCases() {
    static const std::vector<std::pair<std::string, int>> cases = {
        {"zero", 0},
        {"one", 1},
        {"minus one", -1},
        {"high score", 1234567},
        {"int min", std::numeric_limits<int>::min()},
        {"int max", std::numeric_limits<int>::max()},
    };
    return cases;
}

// The rows are the values a conversion is likely to lose. SQLite stores a NaN bound as a REAL as
// NULL, so that row passes only if the store brings it back as NaN by some other means.
const std::vector<std::pair<std::string, float>>& FloatCases() {
    using limits = std::numeric_limits<float>;
    static const std::vector<std::pair<std::string, float>> cases = {
        {"half", 0.5f},
        {"volume", 0.8f},
        {"negative", -1234.5678f},
        {"negative zero", -0.0f},
        {"denormal", limits::denorm_min()},
        {"float max", limits::max()},
        {"float lowest", limits::lowest()},
        {"infinity", limits::infinity()},
        {"minus infinity", -limits::infinity()},
        {"nan", limits::quiet_NaN()},
    };
    return cases;
}

// These keys are used without a prefix, unlike the int and float ones, so quotes, newlines and
// non-ASCII text are tried as keys as well as values.
const std::vector<std::pair<std::string, std::string>>& TextCases() {
    static const std::vector<std::pair<std::string, std::string>> cases = [] {
        std::string longText;
        // Stops at the first chunk that brings the text to 200000 bytes, far more than one
        // database page holds.
        for (int i = 0; longText.size() < 200000; ++i) longText += "chunk " + std::to_string(i) + "; ";
        return std::vector<std::pair<std::string, std::string>>{
            {"plain", "Tarnwick"},
            {"empty text", ""},
            {"", "a value under the empty key"},
            {"quotes", "it's \"quoted\" and ''doubled'' `backticked`"},
            {"'; DROP TABLE kv; --", "'; DROP TABLE kv; --"},
            {"key with\nnewline", "line one\nline two\r\n\ttabbed\n"},
            {"placeholders", "?1 ?2 :key @value $x %s %n \\ \\n"},
            {"cjk", "塔の上のタルンウィック、第三章"},
            {"名前", "Wren 🐦 café — naïve"},
            {"long", longText},
        };
    }();
    return cases;
}

// ---------------------------------------------------------------------------
// Semantics shared by every store.

struct InMemory {
    static constexpr bool kKeepsFile = false;
    static std::unique_ptr<KeyValueStore> Open(const fs::path&) { return std::make_unique<MemoryStore>(); }
};

// The file name is fixed, so opening the same folder again reaches the same data.
struct OnDisk {
    static constexpr bool kKeepsFile = true;
    static std::unique_ptr<KeyValueStore> Open(const fs::path& dir) { return SqliteStore::Open(dir / "settings.db"); }
};

// Names the typed suites after the store, so a failure says which one it was in place of a bare
// index.
struct BackendNames {
    template <typename T>
    static std::string GetName(int) {
        return T::kKeepsFile ? "Sqlite" : "Memory";
    }
};

template <typename Backend>
class StoreTest : public ::testing::Test {
protected:
    // Runs after each typed test while the members still exist, so it also covers the close and
    // reopen made inside NowAndAfterReopen.
    void TearDown() override {
        // A healthy store has nothing to complain about.
        EXPECT_EQ(log_.Count(LogLevel::Warning) + log_.Count(LogLevel::Error), 0) << log_.All();
    }

    // The reference dies in NowAndAfterReopen, which replaces a file-backed store. Call this again
    // afterwards instead of keeping the old reference.
    KeyValueStore& Store() { return *store_; }

    // Runs `check` on the store as written and, for a store that keeps a
    // file, again after closing and reopening it.
    template <typename Check>
    void NowAndAfterReopen(Check check) {
        {
            SCOPED_TRACE("as written");
            check(*store_);
        }
        if constexpr (Backend::kKeepsFile) {
            // Closes the old store before the new one opens. Assigning straight away would open
            // the file while the first store still held it.
            store_.reset();
            store_ = Backend::Open(dir_.Path());
            SCOPED_TRACE("after reopening");
            check(*store_);
        }
    }

    TempDir dir_;
    LogCapture log_;
    // Declared last: it needs dir_ to open, logs into log_, and is closed before either of them
    // goes away.
    std::unique_ptr<KeyValueStore> store_ = Backend::Open(dir_.Path());
};

using Backends = ::testing::Types<InMemory, OnDisk>;
TYPED_TEST_SUITE(StoreTest, Backends, BackendNames);

TYPED_TEST(StoreTest, MissingKeyGivesTheFallback) {
    // One real key, so that the misses below come from a store that holds something.
    this->Store().SetInt("present", 1);
    this->NowAndAfterReopen([](KeyValueStore& store) {
        EXPECT_FALSE(store.HasKey("absent"));
        EXPECT_EQ(store.GetInt("absent"), 0);
        EXPECT_EQ(store.GetInt("absent", -7), -7);
        EXPECT_EQ(store.GetFloat("absent"), 0.0f);
        EXPECT_EQ(store.GetFloat("absent", 2.5f), 2.5f);
        EXPECT_EQ(store.GetString("absent"), "");
        EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");
        EXPECT_TRUE(store.HasKey("present"));
    });
}

TYPED_TEST(StoreTest, EveryTypeRoundTrips) {
    KeyValueStore& store = this->Store();
    for (const auto& [key, value] : IntCases()) store.SetInt("int/" + key, value);
    for (const auto& [key, value] : FloatCases()) store.SetFloat("float/" + key, value);
    for (const auto& [key, value] : TextCases()) store.SetString(key, value);

    this->NowAndAfterReopen([](KeyValueStore& store) {
        for (const auto& [key, value] : IntCases()) {
            SCOPED_TRACE(key);
            EXPECT_TRUE(store.HasKey("int/" + key));
            // The fallback is a value no row uses, so a lost key cannot pass for a stored one.
            EXPECT_EQ(store.GetInt("int/" + key, 99), value);
        }
        for (const auto& [key, value] : FloatCases()) {
            SCOPED_TRACE(key);
            EXPECT_TRUE(store.HasKey("float/" + key));
            ExpectSameFloat(store.GetFloat("float/" + key, 99.0f), value);
        }
        for (const auto& [key, value] : TextCases()) {
            SCOPED_TRACE(key);
            EXPECT_TRUE(store.HasKey(key));
            EXPECT_EQ(store.GetString(key, "missing"), value);
        }
    });
}

enum class Type { Int, Float, Text };
constexpr Type kTypes[] = {Type::Int, Type::Float, Type::Text};

const char* NameOf(Type type) {
    return type == Type::Int ? "int" : type == Type::Float ? "float" : "text";
}

// The version tells a first write from an overwrite: version 1 gives 11, 1.25 or "text 1", version
// 2 gives 12, 2.25 or "text 2". These floats are exact in binary, so they can be compared with ==.
void Put(KeyValueStore& store, const std::string& key, Type type, int version) {
    switch (type) {
        case Type::Int:
            store.SetInt(key, 10 + version);
            break;
        case Type::Float:
            store.SetFloat(key, 0.25f + static_cast<float>(version));
            break;
        case Type::Text:
            store.SetString(key, "text " + std::to_string(version));
            break;
    }
}

// The key reads back as `type` with the value Put() gave it, and as the fallback for the other types.
void ExpectOnly(const KeyValueStore& store, const std::string& key, Type type, int version) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(store.HasKey(key));
    // A getter of the wrong type must give its fallback and not a converted value. For a text key
    // at version 2, GetInt gives -99, GetFloat gives -99 and GetString gives "text 2".
    EXPECT_EQ(store.GetInt(key, -99), type == Type::Int ? 10 + version : -99);
    EXPECT_EQ(store.GetFloat(key, -99.0f), type == Type::Float ? 0.25f + static_cast<float>(version) : -99.0f);
    EXPECT_EQ(store.GetString(key, "none"), type == Type::Text ? "text " + std::to_string(version) : "none");
}

// Covers each ordered pair of types, equal ones included. "int then text" first holds 11 and then
// "text 2", after which nothing of the integer may still be readable.
TYPED_TEST(StoreTest, EachKeyHoldsOneTypedValue) {
    KeyValueStore& store = this->Store();
    for (Type first : kTypes) {
        Put(store, std::string("only ") + NameOf(first), first, 1);
        for (Type second : kTypes) Put(store, std::string(NameOf(first)) + " then " + NameOf(second), first, 1);
    }
    // A separate pass, so each overwrite meets a key written earlier among many others, not the
    // one set just before.
    for (Type first : kTypes) {
        for (Type second : kTypes) Put(store, std::string(NameOf(first)) + " then " + NameOf(second), second, 2);
    }
    // Text that looks like a number is still text, and numbers are not texts.
    store.SetString("digits", "42");
    store.SetInt("number", 42);
    // Has no fraction, so it would be easy to hand back as an integer; GetInt must still give its
    // fallback.
    store.SetFloat("whole float", 3.0f);

    this->NowAndAfterReopen([](KeyValueStore& store) {
        for (Type first : kTypes) {
            ExpectOnly(store, std::string("only ") + NameOf(first), first, 1);
            for (Type second : kTypes) {
                ExpectOnly(store, std::string(NameOf(first)) + " then " + NameOf(second), second, 2);
            }
        }
        EXPECT_EQ(store.GetInt("digits", -1), -1);
        EXPECT_EQ(store.GetFloat("digits", -1.0f), -1.0f);
        EXPECT_EQ(store.GetString("number", "none"), "none");
        EXPECT_EQ(store.GetFloat("number", -1.0f), -1.0f);
        EXPECT_EQ(store.GetInt("whole float", -1), -1);
    });
}

TYPED_TEST(StoreTest, KeysAreCaseSensitive) {
    KeyValueStore& store = this->Store();
    store.SetInt("Volume", 1);
    store.SetInt("volume", 2);
    store.SetString("VOLUME", "three");
    // Deletes one spelling only. A delete that ignored case would take the other two keys with it.
    store.DeleteKey("VOLUME");
    this->NowAndAfterReopen([](KeyValueStore& store) {
        EXPECT_EQ(store.GetInt("Volume"), 1);
        EXPECT_EQ(store.GetInt("volume"), 2);
        EXPECT_FALSE(store.HasKey("VOLUME"));
        EXPECT_FALSE(store.HasKey("VoLuMe"));
        EXPECT_EQ(store.GetInt("VoLuMe", -1), -1);
    });
}

TYPED_TEST(StoreTest, DeleteKeyAndDeleteAll) {
    KeyValueStore& store = this->Store();
    store.SetInt("coins", 5);
    store.SetFloat("music", 0.5f);
    store.SetString("name", "Wren");
    store.DeleteKey("music");
    // Deleting an absent key is allowed and must stay quiet, as TearDown counts warnings.
    store.DeleteKey("never there");
    this->NowAndAfterReopen([](KeyValueStore& store) {
        EXPECT_FALSE(store.HasKey("music"));
        EXPECT_EQ(store.GetFloat("music", -1.0f), -1.0f);
        EXPECT_FALSE(store.HasKey("never there"));
        EXPECT_EQ(store.GetInt("coins"), 5);
        EXPECT_EQ(store.GetString("name"), "Wren");
    });

    this->Store().DeleteAll();
    this->NowAndAfterReopen([](KeyValueStore& store) {
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_FALSE(store.HasKey("name"));
        EXPECT_EQ(store.GetInt("coins", -1), -1);
    });

    // Still usable after being cleared.
    this->Store().SetInt("coins", 6);
    this->NowAndAfterReopen([](KeyValueStore& store) { EXPECT_EQ(store.GetInt("coins"), 6); });
}

// ---------------------------------------------------------------------------
// What only the file-backed store has to survive.

TEST(SqliteStoreTest, ManyWritesKeepTheLatestValuesAndCloseCleanly) {
    TempDir dir;
    LogCapture log;
    const fs::path file = dir.Path() / "saves" / "settings.db";  // the folder does not exist yet
    constexpr int kWrites = 3000;                                // several background checkpoints' worth
    {
        auto store = SqliteStore::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->Path(), file);
        EXPECT_FALSE(store->QuarantinedFile().has_value());
        for (int i = 0; i < kWrites; ++i) store->SetInt("countdown." + std::to_string(i % 4), kWrites - i);
        store->SetString("name", "Wren");
    }
    // Closing folds the WAL back into the database file.
    std::error_code ec;
    // SQLite normally removes the log when the last connection closes. A missing file sets `ec`,
    // so either no log or an empty one passes.
    const auto walSize = fs::file_size(file.string() + "-wal", ec);
    EXPECT_TRUE(ec || walSize == 0) << walSize;

    auto store = SqliteStore::Open(file);
    // The last four writes have i = 2996 to 2999 and go to keys 0 to 3 with the value 3000 - i,
    // which leaves 4, 3, 2 and 1.
    for (int key = 0; key < 4; ++key) EXPECT_EQ(store->GetInt("countdown." + std::to_string(key)), 4 - key);
    EXPECT_EQ(store->GetString("name"), "Wren");
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << log.All();
}

// Parent and child take turns through pipes. The parent takes the write lock and says go, the
// child sets its values and says so, and the parent checks that the child's next frame does not
// begin while the lock is held. It then lets go, waits for the child's report, kills it and reads
// the file.
TEST(SqliteStoreTest, WriteSurvivesAKilledProcess) {
    TempDir dir;
    const fs::path file = dir.Path() / "settings.db";
    // The temporary store closes at the end of this statement, so the table is in place before the
    // lock is taken and no open store is carried across the fork.
    SqliteStore::Open(file);  // the file and its table, closed again
    // `go` runs from parent to child, `handed` and `ready` from child to parent.
    int go[2];
    int handed[2];
    int ready[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(handed), 0);
    ASSERT_EQ(::pipe(ready), 0);
    // Gives 1 for a byte, 0 once every write end is closed and -1 on failure. Both sides close the
    // ends they do not use, so the death of one wakes the other with 0 where it would otherwise
    // block forever.
    auto readByte = [](int fd) {
        char byte = 0;
        ssize_t got;
        do {
            got = ::read(fd, &byte, 1);
        } while (got < 0 && errno == EINTR);
        return got;
    };

    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::close(go[1]);
        ::close(handed[0]);
        ::close(ready[0]);
        // The child leaves through _exit, never by returning: a return would run the test's
        // destructors, and with them the cleanup of the folder the parent still needs.
        if (readByte(go[0]) != 1) ::_exit(1);
        auto store = SqliteStore::Open(file);
        if (!store->IsPersistent()) ::_exit(2);
        store->SetInt("coins", 4321);
        store->SetFloat("volume", 0.75f);
        store->SetString("name", "Wren");
        const char byte = 1;
        if (::write(handed[1], &byte, 1) != 1) ::_exit(1);
        // The writer thread commits them without the caller waiting; once the
        // next frame has begun, they are in the file whatever happens next.
        store->BeginFrame();
        store->BeginFrame();
        if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
        // Stays alive with the store open, so that no orderly close can save the values; only the
        // kill ends it.
        for (;;) ::pause();
    }
    // However the parent's checks end, the child does not outlive the test.
    struct Reaper {
        pid_t pid;
        // Set once the child has been waited for. After that the system may give the pid to
        // another process, which must not be killed.
        bool reaped = false;
        ~Reaper() {
            if (reaped) return;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } reaper{child};

    // A second connection (opened after the fork: SQLite's locks must not
    // cross it) holds the write lock while the child hands its values over,
    // so nothing can be committed until it lets go: a child that says its
    // frame has begun before then did not wait for its writes.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // IMMEDIATE takes the write lock now; a plain BEGIN would wait for the first write.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto release = [&holder] {
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        // Marks the lock as released, so the later check does not close the connection twice.
        holder = nullptr;
    };
    const char byte = 1;
    // Sent only once the lock is held, so the child cannot commit before the parent is watching.
    ASSERT_EQ(::write(go[1], &byte, 1), 1);
    ::close(go[0]);
    ::close(go[1]);
    ::close(handed[1]);
    ::close(ready[1]);
    const ssize_t gotHanded = readByte(handed[0]);
    // Well within the 100 ms the writer's busy wait rides out.
    pollfd early{ready[0], POLLIN, 0};
    // A poll result of 1 can also mean that the child died and its pipe closed. The read below
    // then gives 0, and the check on gotReady reports that first.
    const bool beganEarly = gotHanded == 1 && ::poll(&early, 1, 40) == 1;
    if (!beganEarly) release();
    const ssize_t gotReady = readByte(ready[0]);
    ::close(handed[0]);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    reaper.reaped = true;
    // Still open only if the child reported early. The checks come after this point so that a
    // failure leaves neither a lock nor a child behind.
    if (holder) release();
    ASSERT_EQ(gotHanded, 1) << "the child never handed its writes over";
    ASSERT_EQ(gotReady, 1) << "the child never reported its writes";
    // Rules out a child that ended by itself through one of its _exit calls.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_FALSE(beganEarly) << "the next frame began while the writes could not yet be in the file";
    // Nothing closed the store, so the writes are still only in the WAL.
    EXPECT_TRUE(fs::exists(file.string() + "-wal"));

    LogCapture log;
    // Opening the file makes SQLite recover the commits from the log. That is ordinary work, so no
    // warning is expected and nothing is set aside.
    auto store = SqliteStore::Open(file);
    EXPECT_FALSE(store->QuarantinedFile().has_value());
    EXPECT_EQ(store->GetInt("coins"), 4321);
    EXPECT_EQ(store->GetFloat("volume"), 0.75f);
    EXPECT_EQ(store->GetString("name"), "Wren");
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << log.All();
}

TEST(SqliteStoreTest, FailedWritesKeepTheValueAndAreRetried) {
    TempDir dir;
    LogCapture log;
    const fs::path file = dir.Path() / "settings.db";
    auto store = SqliteStore::Open(file);
    store->SetInt("coins", 1);

    // Pull the table out from under the store so that its writes fail.
    ExecOn(file, "DROP TABLE kv");
    store->SetInt("coins", 2);
    store->SetString("name", "Wren");
    // A delete between two sets of the same key: the retry must end on 3, not on the delete or on
    // the earlier 2.
    store->DeleteKey("coins");
    store->SetInt("coins", 3);
    EXPECT_EQ(store->GetInt("coins"), 3);
    EXPECT_EQ(store->GetString("name"), "Wren");
    // Returns even though the commit fails, so by now the error line has been logged.
    store->WaitUntilWritten();
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one line per run of failures\n" << log.All();

    // Puts back a table with the columns the store writes to, so the waiting values have somewhere
    // to go.
    ExecOn(file,
           "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ival INTEGER, fval REAL, sval TEXT) "
           "WITHOUT ROWID");
    store->SetInt("lives", 3);  // works again, and catches up on the rest
    store->WaitUntilWritten();
    EXPECT_TRUE(log.Any(LogLevel::Info, "again")) << log.All();
    store.reset();

    // A new store has only the file to read from, so these values show that the retry reached the
    // disk.
    store = SqliteStore::Open(file);
    EXPECT_EQ(store->GetInt("coins"), 3);
    EXPECT_EQ(store->GetString("name"), "Wren");
    EXPECT_EQ(store->GetInt("lives"), 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.All();
}

// A plain file in the folder's place makes creating the folder fail even for root, which
// permission bits would not.
TEST(SqliteStoreTest, UnusableFolderKeepsValuesInMemory) {
    TempDir dir;
    const fs::path blocker = dir.Path() / "saves";
    WriteBytes(blocker, "a file where the folder should be");
    const fs::path file = blocker / "settings.db";

    LogCapture log;
    auto store = SqliteStore::Open(file);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_FALSE(store->QuarantinedFile().has_value());
    EXPECT_TRUE(log.Any(LogLevel::Error, "will not be saved")) << log.All();
    EXPECT_TRUE(log.Any(LogLevel::Error, file.string())) << log.All();

    store->SetInt("coins", 3);
    store->SetString("name", "Wren");
    EXPECT_EQ(store->GetInt("coins"), 3);
    EXPECT_EQ(store->GetString("name"), "Wren");
    store.reset();
    // The blocking file is not the store's to move or replace.
    EXPECT_EQ(ReadBytes(blocker), "a file where the folder should be");

    // With no path at all the store must still work, in memory only.
    auto nameless = SqliteStore::Open(fs::path());
    EXPECT_FALSE(nameless->IsPersistent());
    nameless->SetInt("coins", 4);
    EXPECT_EQ(nameless->GetInt("coins"), 4);
}

// Ways a settings file can be unusable. Each writes a fresh bad file at the path.
struct Spoiler {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*spoil)(const fs::path& file);
};

// Writes 400 values of 200 bytes, about 80 KB, enough for damage to hit many pages. The store
// closes on return, which folds the log back and leaves everything in the main file.
void FillWithSettings(const fs::path& file) {
    auto store = SqliteStore::Open(file);
    for (int i = 0; i < 400; ++i) {
        store->SetString("filler." + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    }
}

const Spoiler kSpoilers[] = {
    {"RandomBytes",
     [](const fs::path& file) {
         // A fixed seed gives the same bytes on every run, so a failure can be repeated.
         std::mt19937 random(1234);
         std::string bytes(16384, '\0');
         for (char& byte : bytes) byte = static_cast<char>(random());
         bytes[0] = 'X';  // never the SQLite header
         WriteBytes(file, bytes);
     }},
    {"TextFile", [](const fs::path& file) { WriteBytes(file, "Not a database.\nJust a note someone left here.\n"); }},
    {"TruncatedDatabase",
     [](const fs::path& file) {
         FillWithSettings(file);
         fs::resize_file(file, 100);  // the header survives, the pages do not
     }},
    {"DamagedPages",
     [](const fs::path& file) {
         FillWithSettings(file);
         std::string bytes = ReadBytes(file);
         ASSERT_GT(bytes.size(), 16384u);
         std::mt19937 random(99);
         // Leaves the first 4096 bytes alone, so the header still reads as a database and the
         // damage shows only in what follows.
         for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(random());
         WriteBytes(file, bytes);
     }},
    {"ForeignDatabase",
     [](const fs::path& file) {
         // A healthy database that belongs to something else. It must be kept aside like a broken
         // one, without the store adding its own table.
         ExecOn(file, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('Wren', 10);");
     }},
    {"OtherLayout",
     [](const fs::path& file) {
         // The table has the expected name but other columns, so finding `kv` is not enough to
         // accept the file.
         ExecOn(file, "CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB); PRAGMA user_version = 1;");
     }},
};

class SpoiledFileTest : public ::testing::TestWithParam<Spoiler> {};

TEST_P(SpoiledFileTest, IsKeptAsideAndReplacedWithAFreshStore) {
    TempDir dir;
    const fs::path file = dir.Path() / "settings.db";
    GetParam().spoil(file);
    const std::string spoiled = ReadBytes(file);
    // With nothing in it, the byte comparisons below would prove little.
    ASSERT_FALSE(spoiled.empty());

    LogCapture log;
    fs::path firstAside;
    {
        auto store = SqliteStore::Open(file);
        ASSERT_TRUE(store->QuarantinedFile().has_value()) << log.All();
        firstAside = *store->QuarantinedFile();
        EXPECT_EQ(firstAside.parent_path(), file.parent_path());
        EXPECT_TRUE(firstAside.filename().string().starts_with("settings.db.corrupt-")) << firstAside;
        // Compared byte for byte: examining the file must not change it before it is set aside.
        EXPECT_EQ(ReadBytes(firstAside), spoiled);
        EXPECT_TRUE(log.Any(LogLevel::Warning, file.string())) << log.All();
        EXPECT_TRUE(log.Any(LogLevel::Warning, firstAside.string())) << log.All();
        // Setting a file aside is a warning, because the store can still save.
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.All();

        EXPECT_TRUE(store->IsPersistent());
        // Some spoilers start from a real store holding this key; nothing of it may carry over.
        EXPECT_FALSE(store->HasKey("filler.0"));
        store->SetInt("coins", 7);
    }
    {
        // The replacement is a normal file: it opens without being set aside and keeps its value.
        auto store = SqliteStore::Open(file);
        EXPECT_FALSE(store->QuarantinedFile().has_value());
        EXPECT_EQ(store->GetInt("coins"), 7);
    }

    // Spoil the same path again, with the name the next copy would likely
    // take already in use: nothing kept aside so far may be overwritten.
    fs::remove(file);
    // The old file is gone by now because some spoilers run SQL on the path, and creating `kv`
    // would fail in the store's own database.
    GetParam().spoil(file);
    const std::string spoiledAgain = ReadBytes(file);
    const fs::path decoy = firstAside.string() + "-2";
    WriteBytes(decoy, "decoy");

    auto store = SqliteStore::Open(file);
    ASSERT_TRUE(store->QuarantinedFile().has_value()) << log.All();
    const fs::path secondAside = *store->QuarantinedFile();
    // Some spoilers write the same bytes both times, so only the name shows that a second copy was
    // made.
    EXPECT_NE(secondAside, firstAside);
    EXPECT_NE(secondAside, decoy);
    EXPECT_EQ(ReadBytes(firstAside), spoiled);
    EXPECT_EQ(ReadBytes(decoy), "decoy");
    EXPECT_EQ(ReadBytes(secondAside), spoiledAgain);
    // The value saved in the first replacement went with that file and must not reappear.
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_TRUE(store->IsPersistent());
}

INSTANTIATE_TEST_SUITE_P(Spoilers, SpoiledFileTest, ::testing::ValuesIn(kSpoilers),
                         [](const ::testing::TestParamInfo<Spoiler>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
