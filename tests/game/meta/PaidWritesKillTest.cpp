// Coins and what they bought reach the saved progress together: no state a
// killed game can leave holds one without the other.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SqliteStore.h"
#include "game/data/SaveKeys.h"
#include "game/meta/TurntableCtrl.h"
#include "tests/game/meta/GoodsFixture.h"
#include "tests/support/WalPrefixes.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Made before the game, which opens its saved progress in it.
class SaveFolder {
protected:
    // The process id and a random number keep test runs on the same machine out of each other's
    // folders.
    SaveFolder()
        : folder_(fs::temp_directory_path() /
                  ("tarnwick-paid-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(folder_);
    }
    ~SaveFolder() {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    std::unique_ptr<engine::KeyValueStore> OpenStore() {
        auto store = engine::SqliteStore::Open(folder_ / "store.db");
        // The caller gets the ownership; this plain pointer is kept to wait for writes later and
        // is valid only while that store lives.
        sqlite_ = store.get();
        return store;
    }

    fs::path folder_;
    engine::SqliteStore* sqlite_ = nullptr;
};

// What is paid and what it pays for, as the saved progress holds them.
struct Holdings {
    int coins, spins, outfit, points, claimed;
    auto Tie() const { return std::tie(coins, spins, outfit, points, claimed); }
    bool operator==(const Holdings& other) const { return Tie() == other.Tie(); }

    static Holdings Of(const engine::KeyValueStore& store) {
        // A default of -1 keeps a key that was never written apart from a stored 0.
        return {store.GetInt(SaveKeys::COIN_NUM, -1), store.GetInt(SaveKeys::TURNTABLE_FREE_NUM, -1),
                store.GetInt(SaveKeys::Indexed(SaveKeys::OUTFITS_GOODS_PREFIX, kOutfit - 1), -1),
                store.GetInt(SaveKeys::ACHIEVEMENT_NUM, -1),
                store.GetInt(SaveKeys::Indexed(SaveKeys::KILL_NUM_RECEIVE_PREFIX, 0), -1)};
    }
    std::string Text() const {
        return "coins " + std::to_string(coins) + ", spins " + std::to_string(spins) + ", outfit " +
               std::to_string(outfit) + ", points " + std::to_string(points) + ", first goal claimed " +
               std::to_string(claimed);
    }
    static constexpr int kOutfit = 5;  // for sale at 300
};

// The order of the bases matters: SaveFolder is built first, so OpenStore() has its folder when
// GoodsTest is constructed, and destroyed last, so the folder is removed after the game is gone.
class PaidWrites : protected SaveFolder, public GoodsTest {
protected:
    PaidWrites() : GoodsTest(OpenStore()) {}
};

// Takes the holdings at the start and after each of three deals, then opens the store as every cut
// of its log would leave it. Each cut must equal one of those four snapshots as a whole; a mix of
// two, such as coins gone but no outfit, matches none and fails.
TEST_F(PaidWrites, NoStateAKillLeavesHasCoinsWithoutWhatTheyBought) {
    Run().SetCoinNum(1000);
    Save().SetTurntableFreeNum(3);
    Run().SetKillNum(10);  // the first kill goal, worth 10 points
    Frame();
    // The three values set above are not one deal, so they must be written before the log is
    // followed; a cut between them would match no step.
    sqlite_->WaitUntilWritten();
    std::vector<Holdings> steps{Holdings::Of(engine.Store())};
    tarnwick_test::WalPrefixes log(folder_ / "store.db");
    auto step = [&](const char* what) {
        const Holdings now = Holdings::Of(engine.Store());
        // Two equal steps would also spoil the count at the end, since the search below stops at
        // the first match and the later step would never be seen.
        EXPECT_FALSE(now == steps.back()) << what << " changed nothing: " << now.Text();
        steps.push_back(now);
    };

    Click("UINode/StartView/BtnA/TurntableBtn");
    Click("UINode/TurntableCtrl/TurntableView/SpinBtn");  // the video is granted at once
    // Taken right after the click, while the wheel still turns: the spin used and its prize must
    // already be in the store by now, not added when the wheel stops.
    step("a spin of the wheel");
    ASSERT_TRUE(RunUntil([&] { return !engine.FindObjectOfType<TurntableCtrl>()->IsTurntableRun(); }, 5));
    DismissTipBoxes();
    Click("UINode/TurntableCtrl/TurntableView/CloseBtn");

    OpenWardrobe();
    Click(OutfitTile(Holdings::kOutfit));
    Click("UINode/OutfitsView/BuyBtn");
    step("buying an outfit");
    Click("UINode/OutfitsView/CloseBtn");
    RunFor(0.5);

    Click("UINode/StartView/EliteACCESSBtn");
    Click("UINode/AchievementCtrl/AchievementView/HitAndKillBtn_1");
    Click("UINode/AchievementCtrl/HitAndKillView/ScrollView/Row0/RevicedBtn");
    step("claiming a goal");
    Frame();
    // Without this wait the last deal might not be in the log yet, and no cut would show it.
    sqlite_->WaitUntilWritten();

    std::vector<int> seen(steps.size(), 0);
    const auto cuts = log.Cuts(folder_ / "cuts");
    for (std::size_t cut = 0; cut < cuts.size(); ++cut) {
        // Silences the log while this cut is opened and read; the sink ends with each pass of the
        // loop.
        engine::ScopedLogSink quiet([](engine::LogLevel, std::string_view) {});
        auto copy = engine::SqliteStore::Open(cuts[cut]);
        const Holdings held = Holdings::Of(*copy);
        std::size_t match = 0;
        while (match < steps.size() && !(steps[match] == held)) ++match;
        if (match == steps.size()) {
            ADD_FAILURE() << "cut after " << cut << " log frames holds " << held.Text();
        } else {
            ++seen[match];
        }
    }
    // Every step must turn up in at least one cut. Otherwise the test could pass on cuts that all
    // show the same state and prove nothing about the deals between.
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_GT(seen[i], 0) << "no cut shows step " << i << ": " << steps[i].Text();
}

}  // namespace
}  // namespace game::test
