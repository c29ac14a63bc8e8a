// The game as a hostile or clumsy user would run it: two copies on one folder,
// missing scenes, scripts that are not files, huge time scales, bad tables,
// hang-ups and closed outputs. Each ends with a clear message, never a hang.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/SqliteStore.h"
#include "game/data/SaveKeys.h"
#include "tests/app/ChildRun.h"

namespace {

using tarnwick::test::ChildOptions;
using tarnwick::test::ChildProcess;
using tarnwick::test::ChildStream;
using tarnwick_test::Lines;
using tarnwick_test::ReadFile;
using tarnwick_test::RunTarnwick;
using tarnwick_test::TempDir;
namespace fs = std::filesystem;

// A copy of the game left running, its output in files (or on a given descriptor).
class RunningGame {
public:
    // Starts the game at once. With the default stdoutFd of -1 the output goes to a file named
    // after `name`; with a descriptor of 0 or more it goes there instead, and the .out file gets
    // nothing from the game.
    RunningGame(const TempDir& dir, const std::string& name, std::vector<std::string> args, int stdoutFd = -1)
        : out_(dir.Path() / (name + ".out")),
          err_(dir.Path() / (name + ".err")),
          child_(ChildOptions(TARNWICK_BINARY, std::move(args))
                     .Out(stdoutFd >= 0 ? ChildStream::ToFd(stdoutFd) : ChildStream::ToFile(out_))
                     .Err(ChildStream::ToFile(err_))) {}

    bool Started() const { return child_.Started(); }
    // Waits until standard output holds `lines` lines (or the game ends).
    bool WaitForLines(std::size_t lines) {
        // 1200 looks with 50 ms between them give the game about a minute.
        for (int i = 0; i < 1200; ++i) {
            // The file is read before the process is checked, so a game that has already ended
            // with enough lines still counts.
            if (Lines(ReadFile(out_)).size() >= lines) return true;
            if (!child_.Running()) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // Time ran out with the game still running; the caller has to stop it or let it go.
        return false;
    }
    // Sends `signal` and returns the exit code as a shell shows it.
    int Stop(int signal) { return child_.Stop(signal); }
    // Reads the file anew at every call, so the text grows while the game runs. Take it after Stop
    // for the final output.
    std::string Out() const { return ReadFile(out_); }
    std::string Err() const { return ReadFile(err_); }

private:
    // Both paths must stay declared before child_: members are initialised in this order, and
    // child_ is built from them.
    fs::path out_;
    fs::path err_;
    ChildProcess child_;
};

// Finds the highest score in the printed lines, or 0 if none holds one. The quote in front of the
// key keeps "bestScore" from matching.
int BestScoreShown(const std::string& runLines) {
    int best = 0;
    for (const std::string& line : Lines(runLines)) {
        const auto at = line.find("\"score\":");
        // The key with its quotes and colon is 8 characters long, and stoi stops at the first
        // character after the digits: "score":42,"level":1 gives 42.
        if (at != std::string::npos) best = std::max(best, std::stoi(line.substr(at + 8)));
    }
    return best;
}

TEST(TroubleRun, ASecondCopyOnTheSameFolderIsRefusedAndTheFirstKeepsItsProgress) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    RunningGame first(dir, "first", {"--headless", "--autoplay", "0.1", "--seed", "5", "--data-dir", data});
    ASSERT_TRUE(first.Started());
    // The second copy may start only once the first is surely up, or it could take the folder
    // itself.
    ASSERT_TRUE(first.WaitForLines(1)) << first.Err();

    const auto second = RunTarnwick(dir, {"--headless", "--frames", "600", "--data-dir", data});
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_NE(second.err.find("another copy of the game"), std::string::npos) << second.err;

    // The way a shell reports an end by signal: 128 + 15 = 143 for SIGTERM.
    EXPECT_EQ(first.Stop(SIGTERM), 128 + SIGTERM);
    const int shown = BestScoreShown(first.Out());
    // Opened only after the first copy has ended, so the value read is what it left behind.
    auto store = engine::SqliteStore::Open(fs::path(data) / "store.db");
    // At least, not equal: the score may have risen after the last line was printed.
    EXPECT_GE(store->GetInt("bestScore"), shown) << first.Out();
}

// A folder of links to the packaged assets, less what the case takes away.
fs::path AssetsWithout(const TempDir& dir, const std::string& name, const std::string& missing,
                       const std::string& replacement = {}) {
    const fs::path root = dir.Path() / name;
    const fs::path packaged = TARNWICK_ASSETS_DIR;
    // Scenes is a real folder and not a link, so that one file in it can be left out or replaced
    // without touching the packaged assets.
    fs::create_directories(root / "Scenes");
    for (const auto& entry : fs::directory_iterator(packaged)) {
        if (entry.path().filename() != "Scenes") fs::create_symlink(entry.path(), root / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(packaged / "Scenes")) {
        if (entry.path().filename() != missing)
            fs::create_symlink(entry.path(), root / "Scenes" / entry.path().filename());
    }
    // The link of this name was skipped above, so the text goes into a new file and not through a
    // link into the packaged scene. Without a replacement the file is simply absent.
    if (!replacement.empty()) std::ofstream(root / "Scenes" / missing) << replacement;
    return root;
}

TEST(TroubleRun, AMissingOrBrokenStartSceneStopsWithAnError) {
    TempDir dir;
    fs::create_directories(dir.Path() / "empty");
    const std::vector<std::pair<std::string, fs::path>> cases = {
        {"no such folder", dir.Path() / "nowhere"},
        {"empty folder", dir.Path() / "empty"},
        {"no loader", AssetsWithout(dir, "a1", "loading.json")},
        {"no game scene", AssetsWithout(dir, "a2", "main.json")},
        {"garbage game scene", AssetsWithout(dir, "a3", "main.json", "{ not json")},
    };
    for (const auto& [name, assets] : cases) {
        const auto run = RunTarnwick(dir, {"--headless", "--frames", "600", "--assets", assets.string(), "--data-dir",
                                           (dir.Path() / "data").string()});
        // Assets that cannot be used give 1, unlike the 2 for a refused command line or script.
        EXPECT_EQ(run.exitCode, 1) << name << "\n" << run.err;
        EXPECT_TRUE(run.err.find("tarnwick: ") != std::string::npos) << name << "\n" << run.err;
    }
}

TEST(TroubleRun, AScriptMustBeAFileOfSensibleSize) {
    TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    // A folder, and a device that delivers bytes without end: reading it up to its end would not
    // finish.
    for (const std::string& script : {dir.Path().string(), std::string("/dev/zero")}) {
        const auto run = RunTarnwick(dir, {"--headless", "--frames", "5", "--script", script, "--data-dir", data});
        EXPECT_EQ(run.exitCode, 2) << script;
        EXPECT_NE(run.err.find("not a file"), std::string::npos) << run.err;
    }
}

TEST(TroubleRun, AHugeTimeScaleStillEndsItsFrames) {
    TempDir dir;
    // Scaled by a million, a single frame of 1/60 s comes to about 16,667 s. Work that grows with
    // game time must therefore be bounded for 120 frames to finish.
    const auto script = dir.Write("fast.txt", "0 timescale 1000000\n1 dump\n");
    const auto run = RunTarnwick(dir, {"--headless", "--frames", "120", "--script", script.string(), "--data-dir",
                                       (dir.Path() / "data").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"frame\":"), std::string::npos) << run.out;
}

TEST(TroubleRun, OutOfRangeTableValuesAreNamedAndPlayGoesOn) {
    TempDir dir;
    // Nothing but a scene file called exactly "none" would be left out, so this call is for the
    // folder of links itself.
    const fs::path assets = AssetsWithout(dir, "assets", "none");
    // The first gun fires a hundred million bullets; the first level's gaps overflow.
    auto replace = [&](const std::string& table, int line, int field, const std::string& value) {
        const fs::path file = assets / table;
        std::vector<std::string> lines = Lines(ReadFile(file));
        std::vector<std::string> fields;
        // A reference into `lines`, so rebuilding the row below changes what is written back.
        std::string& row = lines[static_cast<std::size_t>(line - 1)];
        std::size_t start = 0;
        // Cuts the row at its commas. Empty fields are kept as empty strings, so the later ones
        // don't shift.
        for (std::size_t comma; (comma = row.find(',', start)) != std::string::npos; start = comma + 1) {
            fields.push_back(row.substr(start, comma - start));
        }
        // What follows the last comma has no comma of its own to end it, so the loop leaves it
        // over.
        fields.push_back(row.substr(start));
        fields[static_cast<std::size_t>(field)] = value;
        row.clear();
        for (std::size_t i = 0; i < fields.size(); ++i) row += (i ? "," : "") + fields[i];
        // The file is a link to the packaged table. Removing it deletes just the link; opening it
        // for writing without this would overwrite the packaged table. The lines were read
        // beforehand for the same reason.
        fs::remove(file);
        std::ofstream out(file);
        for (const std::string& l : lines) out << l << '\n';
    };
    replace("GunData.txt", 2, 5, "100000000");
    replace("Stage_Chance.txt", 2, 5, "2147483000");
    const auto run = RunTarnwick(dir, {"--headless", "--autoplay", "--seed", "3", "--seconds", "150", "--assets",
                                       assets.string(), "--data-dir", (dir.Path() / "data").string()});
    // Bad values are reported, but they don't fail the run.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("GunData line 2: field 5 (shootBuLLetsNum) is 100000000, outside 1 to 100"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Stage_Chance line 2: field 5 (gapMax) is 2147483000"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\"run\":1"), std::string::npos) << run.out;
}

TEST(TroubleRun, AHangUpStopsCleanlyAndAClosedOutputIsNoCrash) {
    TempDir dir;
    RunningGame game(dir, "hup",
                     {"--headless", "--autoplay", "0.1", "--seed", "4", "--data-dir", (dir.Path() / "d1").string()});
    ASSERT_TRUE(game.WaitForLines(1)) << game.Err();
    // SIGHUP is signal 1, so the code is 129.
    EXPECT_EQ(game.Stop(SIGHUP), 128 + SIGHUP);
    // The clean way out: the host's stop, then the quit that closes the saved progress.
    EXPECT_NE(game.Err().find("stopping on signal 1"), std::string::npos) << game.Err();

    // pipe[0] is the reading end and pipe[1] the writing end, which becomes the game's standard
    // output. Writing to a pipe without a reader raises SIGPIPE, and that kills a process which
    // doesn't handle it.
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    ::close(pipe[0]);  // nobody reads: every line written hits a closed pipe
    RunningGame deaf(
        dir, "deaf",
        {"--headless", "--autoplay", "--seed", "4", "--seconds", "30", "--data-dir", (dir.Path() / "d2").string()},
        pipe[1]);
    ::close(pipe[1]);
    ASSERT_TRUE(deaf.Started());
    // Nothing writes to the .out file of this copy, so the call comes back when the game ends and
    // thereby waits for its 30 s of play.
    EXPECT_FALSE(deaf.WaitForLines(1));  // it ends without anything on its output file
    // 0 and not 143: the game had ended by itself before the signal was due, and the closed pipe
    // did not bring it down.
    EXPECT_EQ(deaf.Stop(SIGTERM), 0) << deaf.Err();
}

// Counts the places where `part` starts, overlapping ones too: "aa" is found twice in "aaa".
// Several on one line all count.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A small disk of its own for the data folder; a test that cannot have one skips.
class SmallDisk {
public:
    // Mounting needs rights that an ordinary user lacks. If it fails, the folder is still there
    // and serves the cases that need no disk of their own.
    explicit SmallDisk(const fs::path& at) : path_(at) {
        fs::create_directories(path_);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=512k,mode=0777") == 0;
    }
    ~SmallDisk() {
        // Detaching works even while a file on the disk is still open. The mount has to go before
        // the folder around it is deleted, so a SmallDisk must be declared after its TempDir.
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same path a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return mounted_; }

private:
    fs::path path_;
    bool mounted_ = false;
};

// What keeps the saved progress from being written although the file is fine;
// `block` returns what undoes it.
struct Blocker {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores, and must differ between entries.
    const char* name;
    // True if the case must not run on the machine's ordinary disk; without a mount it is skipped.
    bool ownDisk;
    // A plain function pointer, so the lambdas given for it cannot capture anything; what they
    // need comes in through `data`.
    std::function<void()> (*block)(const fs::path& data);
    // A part of the message that has to appear on standard error exactly once.
    const char* said;
};

const Blocker kBlockers[] = {
    {"FolderInPlaceOfTheLog", false,
     [](const fs::path& data) -> std::function<void()> {
         // SQLite keeps its write-ahead log under this name. With a folder there the log cannot be
         // made, while store.db itself stays as it was.
         const fs::path wal = data / "store.db-wal";
         fs::create_directories(wal);
         // Captured by value, because the undo runs long after this local path is gone.
         return [wal] { fs::remove(wal); };
     },
     "store.db-wal' is a folder"},
    {"FullDisk", true,
     [](const fs::path& data) -> std::function<void()> {
         // Next to the data folder and so on the same small disk, but outside what the game looks
         // at.
         const fs::path filler = data.parent_path() / "filler";
         std::ofstream out(filler, std::ios::binary);
         const std::string block(4096, 'x');
         // Ends only when a write fails, so it must run on the small disk: 512 KB hold at most 128
         // of these blocks.
         while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
         }
         return [filler] { fs::remove(filler); };
     },
     "make room on the disk"},
};

class BlockedSave : public ::testing::TestWithParam<Blocker> {};

// The progress in the file is shown, the trouble told once, and once it is
// gone the game saves again by itself.
TEST_P(BlockedSave, TheSavedProgressIsShownAndSavedAgainOnceTheTroubleIsGone) {
    const Blocker& blocker = GetParam();
    TempDir dir;
    // Declared after `dir`, so it is unmounted before the temporary folder is removed.
    SmallDisk disk(dir.Path() / "disk");
    if (blocker.ownDisk && !disk.Mounted()) GTEST_SKIP() << "needs a small tmpfs of its own, which needs root";
    const fs::path data = dir.Path() / "disk" / "data";
    const fs::path file = data / "store.db";
    // A first run makes every file of the data folder.
    ASSERT_EQ(RunTarnwick(dir, {"--headless", "--frames", "5", "--data-dir", data.string()}).exitCode, 0);
    {
        // The block around this closes the store before the trouble starts and before the next
        // game opens the same folder.
        auto store = engine::SqliteStore::Open(file);
        store->SetInt(game::SaveKeys::LEVEL, 4);
        store->SetInt(game::SaveKeys::BEST_SCORE, 114);
        store->SetInt(game::SaveKeys::COIN_NUM, 250);
    }
    // Only now, since the first run and the three values above had to be written without
    // hindrance.
    const std::function<void()> unblock = blocker.block(data);

    const auto script = dir.Write("look.txt", "3 dump\n3.5 quit\n");
    const auto run = RunTarnwick(dir, {"--headless", "--script", script.string(), "--data-dir", data.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json shown;
    for (const std::string& line : Lines(run.out)) {
        // A later dump replaces an earlier one; of this script's output one is expected.
        if (!line.empty() && line.front() == '{') shown = nlohmann::json::parse(line).at("game");
    }
    EXPECT_EQ(shown.value("level", 0), 4) << run.out;
    EXPECT_EQ(shown.value("bestScore", 0), 114);
    EXPECT_EQ(shown.value("coins", 0), 250);
    // Once in the whole 3.5 s, however often saving is tried.
    EXPECT_EQ(Count(run.err, "Saved progress"), 1u) << run.err;
    EXPECT_EQ(Count(run.err, blocker.said), 1u) << run.err;

    RunningGame game(dir, "play", {"--headless", "--autoplay", "0.1", "--seed", "5", "--data-dir", data.string()});
    // The first line shows that the game came up with the trouble in place; lifting it earlier
    // would prove nothing about recovery.
    ASSERT_TRUE(game.WaitForLines(1)) << game.Err();
    unblock();
    bool saving = false;
    // Up to 200 waits of 50 ms, about 10 s, for the game to notice by itself. Nothing tells it
    // that the trouble is gone.
    for (int wait = 0; wait < 200 && !saving; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        saving = game.Err().find("can be written again") != std::string::npos;
    }
    EXPECT_TRUE(saving) << game.Err();
    // Counted from the start of the output, so the first line above is one of the three.
    ASSERT_TRUE(game.WaitForLines(3)) << game.Err();
    EXPECT_EQ(game.Stop(SIGTERM), 128 + SIGTERM);
    EXPECT_EQ(Count(game.Err(), "Saved progress"), 2u) << "the trouble and its end:\n" << game.Err();
    EXPECT_EQ(game.Err().find("lost"), std::string::npos) << game.Err();

    // The game has ended by now, so this reads what really reached the file.
    auto store = engine::SqliteStore::Open(file);
    EXPECT_FALSE(store->QuarantinedFile());
    EXPECT_GE(store->GetInt(game::SaveKeys::LEVEL), 4);
    // Covers both sources: the 114 stored before the trouble must survive, and a higher score
    // shown during play must have been saved.
    EXPECT_GE(store->GetInt(game::SaveKeys::BEST_SCORE), std::max(114, BestScoreShown(game.Out()))) << game.Out();
}

// The third argument names the cases, so a failure reads .../FullDisk instead of a bare index.
INSTANTIATE_TEST_SUITE_P(TroubleRun, BlockedSave, ::testing::ValuesIn(kBlockers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
