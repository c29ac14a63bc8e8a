// Runs of the built game: scripts, options, screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tests/app/ChildRun.h"

namespace {

namespace fs = std::filesystem;
using namespace tarnwick_test;

// Starts the built game as a child process with chosen arguments, lets it finish, and judges it by
// exit code, standard output and standard error. A run's script and saved data go into temporary
// folders, so the tests leave nothing for one another. Dumps come out as JSON on standard output
// while messages go to standard error, which is why the two are checked apart. Exit code 0 stands
// for a run that ended as asked, and 2 for a command line or script that was refused.
TEST(TarnwickRun, ScriptDumpPrintsOneJsonLine) {
    TempDir dir;
    auto script = dir.Write("s.txt", "# state after one second\n1 dump\n");
    auto run = RunTarnwick(dir, {"--headless", "--seconds", "2", "--seed", "7", "--data-dir",
                                 (dir.Path() / "data").string(), "--script", script.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    auto state = nlohmann::json::parse(lines[0]);
    ASSERT_TRUE(state.contains("frame")) << lines[0];
    // At 60 frames to the second, the dump at 1 s falls on frame 60, halfway through the 2 s run.
    EXPECT_EQ(state["frame"], 60);
    // The seed is told on standard error, so standard output holds just the dump.
    EXPECT_NE(run.err.find("seed 7"), std::string::npos) << run.err;
}

TEST(TarnwickRun, SameSeedSameRun) {
    TempDir dir;
    auto script = dir.Write("s.txt", "0.5 tap\n1 dump tree\n");
    // Here the options use the joined --name=value form. 90 frames make 1.5 s, so both the tap at
    // 0.5 s and the dump at 1 s happen before the end.
    std::vector<std::string> args = {"--headless", "--frames=90", "--seed=99", "--script=" + script.string()};
    // With a shared data folder the second run would start from what the first one saved, and the
    // dumps could differ for that reason alone.
    TempDir dataA, dataB;
    auto argsA = args;
    argsA.push_back("--data-dir=" + dataA.Path().string());
    auto argsB = args;
    argsB.push_back("--data-dir=" + dataB.Path().string());
    auto a = RunTarnwick(dir, argsA);
    auto b = RunTarnwick(dir, argsB);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    // Two empty outputs would also be equal, so the comparison below needs this check.
    EXPECT_FALSE(a.out.empty());
    EXPECT_EQ(a.out, b.out);
}

TEST(TarnwickRun, ScriptQuitEndsAnUnlimitedRun) {
    TempDir dir;
    auto script = dir.Write("s.txt", "10f quit\n");
    // Neither --frames nor --seconds is passed; the test relies on the script's quit for the end.
    auto run = RunTarnwick(dir, {"--headless", "--data-dir", dir.Path().string(), "--script", script.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(TarnwickRun, WithoutADisplaySaysSoAndRunsHeadless) {
    TempDir dir;
    // There is no --headless here, so the game tries to open a window. The x11 driver is forced
    // while DISPLAY is empty, which makes that attempt fail.
    auto run = RunTarnwick(dir, {"--frames", "3", "--data-dir", dir.Path().string()},
                           {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11"});
    // A window that cannot open is a reason to go on headless, not an error: the exit code stays
    // 0.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("cannot open a window"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("running headless instead"), std::string::npos) << run.err;
}

// As on a fresh machine without a desktop: nothing in the environment names a
// display, or only a driver that shows nothing. With no limit given, the run
// stops by itself after its 10 s of virtual time.
TEST(TarnwickRun, WithNoDisplayAtAllSaysSoAndStopsByItself) {
    const std::vector<std::string> none = {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR="};
    for (const char* driver : {"", "offscreen", "dummy"}) {
        SCOPED_TRACE(std::string("SDL_VIDEODRIVER=") + driver);
        TempDir dir;
        // A fresh copy for this driver; appending to the shared list would pile up the settings of
        // earlier rounds.
        auto environment = none;
        environment.push_back(std::string("SDL_VIDEODRIVER=") + driver);
        // Just inside the 10 s limit: a run that stopped early would print no dump.
        auto script = dir.Write("s.txt", "9.9 dump\n");
        auto run =
            RunTarnwick(dir, {"--data-dir", (dir.Path() / "data").string(), "--script", script.string()}, environment);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("running headless instead"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find(", renderer "), std::string::npos) << run.err;
        // Nothing of the display or sound probes a headless run never needed.
        EXPECT_EQ(run.err.find("XDG_RUNTIME_DIR"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("ALSA lib"), std::string::npos) << run.err;
        EXPECT_EQ(Lines(run.out).size(), 1u) << "the dump at 9.9 s, then the end at 10 s: " << run.out;
    }
}

TEST(TarnwickRun, HeadlessScreenshotShowsTheStartScene) {
    TempDir dir;
    const fs::path shot = dir.Path() / "shot.png";
    auto script = dir.Write("s.txt", "0.5 screenshot " + shot.string() + "\n1 quit\n");
    auto run =
        RunTarnwick(dir, {"--headless", "--data-dir", (dir.Path() / "data").string(), "--script", script.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto image = engine::LoadImageFile(shot);
    ASSERT_TRUE(image.has_value()) << run.err;
    EXPECT_EQ(image->width, 720);
    EXPECT_EQ(image->height, 1280);
    // Not blank: the loader's background in a corner, and several other colours.
    const auto corner = image->At(5, 5);
    EXPECT_GT(corner.b, corner.r) << "the camera's dark blue";
    std::set<std::uint32_t> colours;
    // Every eighth pixel both ways is enough: 90 by 160 samples for a 720 by 1280 picture.
    for (int y = 0; y < image->height; y += 8) {
        for (int x = 0; x < image->width; x += 8) {
            const auto p = image->At(x, y);
            // Packs the three channels into one number so that the set counts distinct colours: r
            // 1, g 2, b 3 gives 0x010203.
            colours.insert(static_cast<std::uint32_t>(p.r) << 16 | static_cast<std::uint32_t>(p.g) << 8 | p.b);
        }
    }
    EXPECT_GT(colours.size(), 5u);
}

TEST(TarnwickRun, Help) {
    TempDir dir;
    auto run = RunTarnwick(dir, {"--help"});
    EXPECT_EQ(run.exitCode, 0);
    // Help that was asked for goes to standard output; the hints after a bad command line go to
    // standard error.
    EXPECT_NE(run.out.find("Usage: tarnwick"), std::string::npos);
    EXPECT_NE(run.out.find("--script"), std::string::npos);
}

TEST(TarnwickRun, BadCommandLineExitsWithTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // In turn: an unknown option, a number with something after it, a value that floating-point
    // parsers accept but that is no length of time, and an option whose value is left out.
    const std::vector<Case> cases = {
        {{"--headless", "--bogus"}, "--bogus"},
        {{"--frames", "1x"}, "--frames"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seed"}, "--seed"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        auto run = RunTarnwick(dir, c.args);
        EXPECT_EQ(run.exitCode, 2) << c.mentions;
        auto lines = Lines(run.err);
        // Must stop the test here when nothing was written, since the next check reads the first
        // line.
        ASSERT_FALSE(lines.empty()) << c.mentions;
        EXPECT_NE(lines[0].find(c.mentions), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST(TarnwickRun, MalformedScriptExitsWithTwoBeforeRunning) {
    TempDir dir;
    // Only the third line is wrong. The valid dump before it shows whether the whole script is
    // read before the first frame runs.
    auto script = dir.Write("bad.txt", "0.5 tap\n1 dump\n2 fly away\n");
    auto run = RunTarnwick(dir, {"--headless", "--frames", "10", "--data-dir", (dir.Path() / "data").string(),
                                 "--script", script.string()});
    EXPECT_EQ(run.exitCode, 2);
    // The message points to the place as path, colon, line number, here ending in bad.txt:3:.
    EXPECT_NE(run.err.find(script.string() + ":3:"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << "the earlier dump must not run: " << run.out;
}

TEST(TarnwickRun, MissingScriptExitsWithTwo) {
    TempDir dir;
    auto run = RunTarnwick(dir, {"--headless", "--script", (dir.Path() / "none.txt").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("none.txt"), std::string::npos) << run.err;
}

}  // namespace
