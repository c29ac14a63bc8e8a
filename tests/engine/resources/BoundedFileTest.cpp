/*
 * Reads and opens things placed in a temporary folder of its own: ordinary files, missing ones,
 * and hazards such as a FIFO, a folder or a link to a device. The first test runs a table in which
 * each case places one thing, reads it under a bound of 64 bytes and compares the problem, the
 * presence of bytes and the message. The second opens hazards for writing and expects a refusal,
 * then expects a new file to be created.
 */
#include <fcntl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/resources/BoundedFile.h"
#include "engine/resources/Resources.h"
#include "tests/support/HostileFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using tarnwick_test::Hazard;

class BoundedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run side by side out of each
        // other's folder.
        dir_ = fs::temp_directory_path() / ("tarnwick-bounded-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(BoundedFileTest, OnlyARegularFileWithinItsBoundIsReadAndNothingBlocks) {
    // The bound is inclusive: 64 bytes are read in full, 65 are reported as too large.
    constexpr std::size_t kMax = 64;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> place;
        FileProblem problem;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"a file of the largest size allowed", [](const fs::path& f) { std::ofstream(f) << std::string(kMax, 'a'); },
         FileProblem::None, ""},
        {"an empty file", [](const fs::path& f) { std::ofstream{f}; }, FileProblem::None, ""},
        {"nothing", [](const fs::path&) {}, FileProblem::Missing, "does not exist"},
        {"a FIFO", [](const fs::path& f) { PlaceHazard(f, Hazard::Fifo, 0); }, FileProblem::NotAFile,
         "not a plain file"},
        {"a link to /dev/zero", [](const fs::path& f) { PlaceHazard(f, Hazard::ZeroLink, 0); }, FileProblem::NotAFile,
         "not a plain file"},
        {"a folder", [](const fs::path& f) { PlaceHazard(f, Hazard::Folder, 0); }, FileProblem::NotAFile, "folder"},
        {"one byte too many", [](const fs::path& f) { PlaceHazard(f, Hazard::Oversize, kMax + 1); },
         FileProblem::TooLarge, "larger than 64 bytes"},
        {"a link to nothing", [](const fs::path& f) { fs::create_symlink(f.string() + ".gone", f); },
         FileProblem::Missing, "does not exist"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing is removed between cases, so each gets a new name; otherwise a folder or FIFO
        // left by one would be in the way of the next.
        const fs::path file = dir_ / ("file" + std::to_string(n++));
        c.place(file);
        const FileRead read = ReadBoundedFile(file, kMax);
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(read.bytes.has_value(), c.problem == FileProblem::None);
        EXPECT_NE(read.message.find(c.says), std::string::npos) << read.message;
        if (c.problem != FileProblem::None) {
            EXPECT_NE(read.message.find(file.string()), std::string::npos);
        }
        EXPECT_EQ(ReadFile(file, kMax).has_value(), c.problem == FileProblem::None) << "the plain reader agrees";
    }
}

TEST_F(BoundedFileTest, OpeningForWritingRefusesWhatIsNoRegularFileWithoutWaiting) {
    for (const auto& [hazard, name] : tarnwick_test::AllHazards()) {
        // An oversized file is still a regular file, and opening takes no size bound, so there is
        // nothing to refuse here.
        if (hazard == Hazard::Oversize) continue;
        SCOPED_TRACE(name);
        const fs::path file = dir_ / "events.log";
        PlaceHazard(file, hazard, 0);
        std::string message;
        FileProblem problem = FileProblem::None;
        // A plain write-only open of a FIFO blocks until a reader turns up, and none does here, so
        // a wait would hang the test rather than fail it.
        const FileHandle handle = OpenRegularFile(file, O_WRONLY | O_APPEND | O_CREAT, 0600, &problem, &message);
        EXPECT_FALSE(handle);
        EXPECT_EQ(problem, FileProblem::NotAFile) << message;
    }
    const fs::path fresh = dir_ / "fresh.log";
    const FileHandle made = OpenRegularFile(fresh, O_WRONLY | O_APPEND | O_CREAT, 0600);
    ASSERT_TRUE(made);
    EXPECT_EQ(::fcntl(made.Get(), F_GETFL) & O_NONBLOCK, 0) << "blocking again once known to be a file";
    EXPECT_TRUE(fs::is_regular_file(fresh));
}

}  // namespace
}  // namespace engine
