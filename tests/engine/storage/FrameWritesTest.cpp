// A killed process leaves the writes of a frame in the file whole or not at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/SqliteStore.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/WalPrefixes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Folder = tarnwick::test::ScratchDir;

constexpr int kPairs = 24;

std::string Key(int i) {
    return "pair." + std::to_string(i);
}
// Long enough that a frame's writes fill several pages of the log.
std::string Text(int frame) {
    return std::string(120, static_cast<char>('a' + frame));
}

// Frame `frame` of play: every key says which frame wrote it. The writes are
// spread over the frame, as game code makes them, giving a writer that
// commits as values come every chance to split them.
void PlayFrame(SqliteStore& store, int frame, bool clearFirst) {
    if (clearFirst) store.DeleteAll();
    for (int i = 0; i < kPairs; ++i) {
        if (i == kPairs / 2) store.SetInt("frame", frame);
        store.SetString(Key(i), Text(frame));
        if (i % 4 == 3) std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    if (clearFirst) store.DeleteKey("gone");
}

// Which frame the file shows, or -1 when its values disagree.
int FrameShown(SqliteStore& store, std::string& disagreement) {
    const int frame = store.GetInt("frame", 0);
    for (int i = 0; i < kPairs; ++i) {
        if (store.GetString(Key(i)) != Text(frame)) {
            disagreement = "frame " + std::to_string(frame) + " but " + Key(i) + " = " + store.GetString(Key(i));
            return -1;
        }
    }
    const bool cleared = frame >= 6;
    if (store.HasKey("gone") == cleared) {
        disagreement =
            "frame " + std::to_string(frame) + (cleared ? " keeps" : " lost") + " the key cleared at frame 6";
        return -1;
    }
    return frame;
}

TEST(FrameWrites, EveryStateAKillLeavesHoldsWholeFrames) {
    Folder dir;
    const fs::path file = dir.Path() / "store.db";
    auto store = SqliteStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    PlayFrame(*store, 0, false);
    store->SetInt("gone", 1);
    store->WaitUntilWritten();

    tarnwick_test::WalPrefixes log(file);
    constexpr int kFrames = 10;
    for (int frame = 1; frame <= kFrames; ++frame) {
        PlayFrame(*store, frame, frame == 6);
        store->BeginFrame();
    }
    store->WaitUntilWritten();

    std::set<int> shown;
    const auto cuts = log.Cuts(dir.Path() / "cuts");
    ASSERT_GT(cuts.size(), static_cast<std::size_t>(kFrames)) << "each frame takes a page or more";
    for (std::size_t cut = 0; cut < cuts.size(); ++cut) {
        ScopedLogSink quiet([](LogLevel, std::string_view) {});
        auto copy = SqliteStore::Open(cuts[cut]);
        EXPECT_FALSE(copy->QuarantinedFile()) << "cut " << cut;
        std::string disagreement;
        const int frame = FrameShown(*copy, disagreement);
        EXPECT_GE(frame, 0) << "cut after " << cut << " log frames: " << disagreement;
        shown.insert(frame);
    }
    // From before the first frame to after the last, and frames between.
    EXPECT_EQ(*shown.begin(), 0);
    EXPECT_EQ(*shown.rbegin(), kFrames);
    EXPECT_GT(shown.size(), 3u);
}

}  // namespace
}  // namespace engine
