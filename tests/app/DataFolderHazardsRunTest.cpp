// The game started on a data folder or assets a broken or hostile machine left
// behind: files that are FIFOs, links to /dev/zero, folders or far too large,
// a lock that cannot be made, texts that are not UTF-8, paths the system
// refuses. Each start ends (or runs) with a clear message, never a hang or an abort.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ChildRun.h"
#include "tests/support/HostileFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace tarnwick_test;

// Far more than any of these starts takes (a third of a second); only a start that hangs,
// or reads without end, comes near it.
constexpr std::chrono::milliseconds kLimit{30000};

fs::file_type TypeOf(const fs::path& file) {
    std::error_code ignored;
    return fs::symlink_status(file, ignored).type();
}

TEST(DataFolderHazardsRun, AFileOfTheDataFolderThatIsNoPlainFileOrTooLargeIsRefusedWithAMessageAndTheGameRuns) {
    struct File {
        const char* name;
        const char* says;  // the start of the warning that names it
        std::size_t oversize;
    };
    // events.log is only ever appended to (and rotated by size), never read: no oversize case.
    const std::vector<File> files = {
        {"settings.json", "settings: ", 2u << 20},
        {"device-id", "device id: ", 4096},
        {"events.log", "events: ", 0},
    };
    for (const File& file : files) {
        for (const auto& [hazard, hazardName] : AllHazards()) {
            if (hazard == Hazard::Oversize && file.oversize == 0) continue;
            SCOPED_TRACE(std::string(file.name) + " as " + hazardName);
            TempDir dir;
            const fs::path data = dir.Path() / "data";
            fs::create_directories(data);
            PlaceHazard(data / file.name, hazard, file.oversize);
            const fs::file_type before = TypeOf(data / file.name);

            const auto run =
                RunTarnwick(dir, {"--headless", "--seconds", "3", "--data-dir", data.string()}, {}, kLimit);
            ASSERT_FALSE(run.timedOut) << "the start hung";
            EXPECT_EQ(run.exitCode, 0) << run.err;
            const auto warning = run.err.find(file.says);
            ASSERT_NE(warning, std::string::npos) << run.err;
            const std::string line = run.err.substr(warning, run.err.find('\n', warning) - warning);
            EXPECT_NE(line.find((data / file.name).string()), std::string::npos) << line;
            const char* reason = hazard == Hazard::Oversize ? "larger than"
                                 : hazard == Hazard::Folder ? "is a folder"
                                                            : "not a plain file";
            EXPECT_NE(line.find(reason), std::string::npos) << line;
            // What is no file of the game's is left as it was; the rest of the folder is kept as usual.
            if (hazard != Hazard::Oversize) {
                EXPECT_EQ(TypeOf(data / file.name), before);
            }
            EXPECT_TRUE(fs::is_regular_file(data / "store.db"));
        }
    }
}

TEST(DataFolderHazardsRun, ALockFileThatCannotBeMadeRefusesTheStartLikeASecondCopy) {
    const std::vector<HazardCase> cases = {{Hazard::Folder, "a folder"}, {Hazard::Fifo, "a FIFO"}};
    for (const auto& [hazard, name] : cases) {
        SCOPED_TRACE(std::string("lock as ") + name);
        TempDir dir;
        const fs::path data = dir.Path() / "data";
        fs::create_directories(data);
        PlaceHazard(data / "lock", hazard, 0);
        const auto run = RunTarnwick(dir, {"--headless", "--seconds", "3", "--data-dir", data.string()}, {}, kLimit);
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find("cannot make the lock file"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find((data / "lock").string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("another copy of the game"), std::string::npos) << run.err;
        // Refused before anything is written.
        for (const auto& entry : fs::directory_iterator(data)) EXPECT_EQ(entry.path().filename(), "lock");
    }
}

// A folder of links to the packaged assets, with `name` written anew as `text`.
fs::path AssetsWith(const TempDir& dir, const std::string& name, const std::string& text) {
    const fs::path root = dir.Path() / "assets";
    fs::create_directories(root);
    for (const auto& entry : fs::directory_iterator(TARNWICK_ASSETS_DIR)) {
        if (entry.path().filename() != name) fs::create_symlink(entry.path(), root / entry.path().filename());
    }
    std::ofstream(root / name, std::ios::binary) << text;
    return root;
}

TEST(DataFolderHazardsRun, ARankNameThatIsNoUtf8IsDumpedWithAReplacementCharacter) {
    TempDir dir;
    std::string table = ReadFile(fs::path(TARNWICK_ASSETS_DIR) / "AchievementData.txt");
    const auto first = table.find("Recruit");
    ASSERT_NE(first, std::string::npos) << "the first rank is the one changed";
    table.replace(first, 7, "Rec\xff\xc3ruit");
    const fs::path assets = AssetsWith(dir, "AchievementData.txt", table);
    const auto script = dir.Write("s.txt", "4 dump\n");
    const auto run = RunTarnwick(dir,
                                 {"--headless", "--seconds", "5", "--data-dir", (dir.Path() / "data").string(),
                                  "--assets", assets.string(), "--script", script.string()},
                                 {}, kLimit);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    const auto state = nlohmann::json::parse(lines[0], nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << lines[0];
    EXPECT_NE(lines[0].find("Rec\xef\xbf\xbd\xef\xbf\xbdruit"), std::string::npos)
        << "each broken byte shows as U+FFFD: " << lines[0];
}

TEST(DataFolderHazardsRun, PathsTheSystemRefusesEndTheStartWithAMessage) {
    TempDir dir;
    const std::string longName(300, 'x');
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"an assets folder with a name over 255 bytes",
         {"--assets", (dir.Path() / longName).string(), "--data-dir", (dir.Path() / "data").string()},
         1,
         "File name too long"},
        {"an assets path of 5000 bytes",
         {"--assets", dir.Path().string() + std::string(2500, '/') + std::string(2500, 'y'), "--data-dir",
          (dir.Path() / "data").string()},
         1,
         "assets folder"},
        {"a data folder with a name over 255 bytes",
         {"--data-dir", (dir.Path() / longName).string()},
         2,
         "File name too long"},
        {"a script with a name over 255 bytes",
         {"--script", (dir.Path() / longName).string(), "--data-dir", (dir.Path() / "data").string()},
         2,
         "script"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto args = c.args;
        args.insert(args.begin(), {"--headless", "--seconds", "1"});
        const auto run = RunTarnwick(dir, args, {}, kLimit);
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find("tarnwick: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

}  // namespace
