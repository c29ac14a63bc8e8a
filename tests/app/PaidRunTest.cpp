// The game quit in the middle of showing what the player paid for: the next
// start of the real binary shows the prize owned (and badged "New") with its
// payment taken once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/storage/SqliteStore.h"
#include "tests/app/ChildRun.h"

namespace {

using tarnwick_test::Lines;
using tarnwick_test::RunTarnwick;
using tarnwick_test::TempDir;
namespace fs = std::filesystem;

// The dumps of a run, in order.
std::vector<nlohmann::json> Dumps(const std::string& out) {
    // Lines that do not start with a brace are skipped, so other output may be mixed in. A line
    // that does start with one must be valid JSON, because parse throws otherwise and the test
    // fails.
    std::vector<nlohmann::json> dumps;
    for (const auto& line : Lines(out)) {
        if (!line.empty() && line.front() == '{') dumps.push_back(nlohmann::json::parse(line));
    }
    return dumps;
}

// The 1-based numbers of the items in `states` saved as `state`, item 1 left out.
std::vector<int> InState(const nlohmann::json& states, int state) {
    std::vector<int> ids;
    // Starting at index 1 skips the first item, and adding 1 turns an index into an item number.
    // States 4, 0, 4 searched for 4 give just 3.
    for (std::size_t k = 1; k < states.size(); ++k) {
        if (states[k].get<int>() == state) ids.push_back(static_cast<int>(k) + 1);
    }
    return ids;
}

// One row of the test: what is saved beforehand, what the first run does, and what must hold after
// the second. The rows below fill the fields by position, so their order matters.
struct QuitCase {
    // Also becomes the end of the test's name, so it must be unique and keep to letters, digits
    // and underscores.
    const char* name;
    // Saved integers the run starts from.
    std::vector<std::pair<std::string, int>> save;
    // Drives the screen and pays; the last dump is taken mid-show, then `quit`.
    std::string script;
    // Checks the dump taken mid-show and the one of the next start.
    std::function<void(const nlohmann::json& midShow, const nlohmann::json& next)> expect;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter. Without it a
// failure would show the struct's raw bytes.
void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class PaidRun : public ::testing::TestWithParam<QuitCase> {};

// Runs the game twice on one data folder. The first run pays and quits before the show is over;
// the second takes no action but a dump, so what it reports about the prize has to come from what
// the first one saved.
TEST_P(PaidRun, AQuitMidShowKeepsThePrizeWithItsPayment) {
    const QuitCase& c = GetParam();
    TempDir dir;
    const fs::path data = dir.Path() / "data";
    // SQLite creates a missing database file but not a missing folder, so the folder has to come
    // first.
    fs::create_directories(data);
    {
        // The inner block ends the store's life before the game starts and opens the same folder.
        auto store = engine::SqliteStore::Open(data / "store.db");
        ASSERT_TRUE(store);
        for (const auto& [key, value] : c.save) store->SetInt(key, value);
    }
    // The fixed seed keeps the draw the same from one test run to the next.
    const auto first = RunTarnwick(dir, {"--headless", "--seed", "5", "--data-dir", data.string(), "--script",
                                         dir.Write("pay.txt", c.script).string()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto paid = Dumps(first.out);
    // Guards the paid.back() below, which is undefined on an empty vector.
    ASSERT_FALSE(paid.empty()) << first.out;

    // Same folder but another seed, so a prize drawn afresh would not be sure to match the first
    // run's.
    const auto second = RunTarnwick(dir, {"--headless", "--seed", "6", "--data-dir", data.string(), "--script",
                                          dir.Write("read.txt", "3.5 dump\n3.6 quit\n").string()});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto next = Dumps(second.out);
    ASSERT_EQ(next.size(), 1u) << second.out;
    // The last dump of the first run is the one taken mid-show. An ASSERT inside the callback
    // leaves just the callback, which does no harm as nothing follows it.
    c.expect(paid.back(), next.back());
}

INSTANTIATE_TEST_SUITE_P(Paths, PaidRun,
                         ::testing::Values(
                             // Guns 2 to 9 locked: eight flashes of 0.1 s.
                             QuitCase{"GunShopRandomUnlock",
                                      {{"coinNum", 300}},
                                      "3 click UINode/StartView/BtnA/GUNSTOREBtn\n"
                                      "3.5 click UINode/ShopView/UnLockRandomBtn\n"
                                      "3.8 dump\n"
                                      "3.8 quit\n",
                                      [](const nlohmann::json& mid, const nlohmann::json& next) {
                                          // Proves the quit came mid-show: the click at 3.5 s
                                          // starts 0.8 s of flashes, which last until about 4.3 s,
                                          // and the dump is at 3.8 s. If the timing changes, this
                                          // fails instead of letting the case pass without testing
                                          // anything.
                                          ASSERT_TRUE(mid["loadout"]["shop"]["drawing"].get<bool>()) << mid["loadout"];
                                          // 300 coins less one payment of 250. A lost payment
                                          // would leave 300.
                                          EXPECT_EQ(next["game"]["coins"], 50);
                                          // A bought gun is saved as 4, while the wardrobe below
                                          // uses 1 for an outfit. Gun 1 is left out by InState, so
                                          // exactly one number must remain, and it is the prize.
                                          const std::vector<int> owned = InState(next["loadout"]["guns"], 4);
                                          ASSERT_EQ(owned.size(), 1u) << next["loadout"]["guns"];
                                          EXPECT_EQ(next["loadout"]["newGunNum"], owned[0]);
                                          // The gun won is also the one in hand after the restart.
                                          EXPECT_EQ(next["loadout"]["gun"]["id"], owned[0]);
                                          EXPECT_TRUE(next["meta"]["redDots"]["gunStore"].get<bool>());
                                      }},
                             // Page 2: outfits 19 to 27 locked, 3.7 s of flashes.
                             QuitCase{"WardrobeRandomUnlock",
                                      {{"coinNum", 600}},
                                      "3 click UINode/StartView/BtnA/OUTFITSBtn\n"
                                      "4 drag 200 0 -300 0 0.3\n"
                                      "5 drag 200 0 -300 0 0.3\n"
                                      "6 click UINode/OutfitsView/UnLockRandomBtn\n"
                                      "8 dump\n"
                                      "8 quit\n",
                                      [](const nlohmann::json& mid, const nlohmann::json& next) {
                                          // The click at 6 s starts 3.7 s of flashes, ending near
                                          // 9.7 s, so the dump at 8 s falls inside them.
                                          ASSERT_TRUE(mid["loadout"]["wardrobe"]["drawing"].get<bool>())
                                              << mid["loadout"];
                                          // 600 coins less one payment of 500.
                                          EXPECT_EQ(next["game"]["coins"], 100);
                                          const std::vector<int> owned = InState(next["loadout"]["outfits"], 1);
                                          ASSERT_EQ(owned.size(), 1u) << next["loadout"]["outfits"];
                                          // The badge must point at the very outfit that was
                                          // unlocked, by its 1-based number.
                                          EXPECT_EQ(next["loadout"]["newOutfitsID"], owned[0]);
                                          EXPECT_TRUE(next["meta"]["redDots"]["outfits"].get<bool>());
                                      }},
                             // Level 6: the start screen opens the draw, whose first spin wins a gun;
                             // the second, after a video (the first request only loads it), is quit.
                             QuitCase{"LuckyDrawSecondSpin",
                                      {{"level", 6}},
                                      "3.5 click UINode/MessageBox/OkBtn\n"
                                      "4.2 click UINode/MessageBox/OkBtn\n"
                                      "4.9 click UINode/MessageBox/OkBtn\n"
                                      "5.6 click UINode/MessageBox/OkBtn\n"
                                      "6.3 click UINode/MessageBox/OkBtn\n"
                                      "6.4 click UINode/TipBoxView/okBtn\n"
                                      "6.5 click UINode/MessageBox/OkBtn\n"
                                      "7 click UINode/LuckdrawView/spinAgainBtn\n"
                                      "7.2 click UINode/MessageBox/OkBtn\n"
                                      "10 click UINode/LuckdrawView/spinAgainBtn\n"
                                      "10.2 ad watch\n"
                                      "10.3 ad close\n"
                                      "10.8 dump\n"
                                      "10.8 quit\n",
                                      [](const nlohmann::json& mid, const nlohmann::json& next) {
                                          // The video is closed at 10.3 s and the dump follows
                                          // half a second later, while the second spin is still
                                          // being shown.
                                          ASSERT_EQ(mid["meta"]["luckdraw"]["state"], 2) << mid["meta"]["luckdraw"];
                                          // The save sets no coins and the dump still shows none,
                                          // so the coins found at the next start are the second
                                          // spin's prize.
                                          ASSERT_EQ(mid["game"]["coins"], 0);
                                          const int coins = next["game"]["coins"].get<int>();
                                          // Which of the three amounts comes up is left open; 0
                                          // would mean the prize was lost in the quit.
                                          EXPECT_TRUE(coins == 25 || coins == 50 || coins == 75) << coins;
                                          // The first spin's gun is there too, and the draw does not open again.
                                          const int gun = mid["meta"]["luckdraw"]["gunID"].get<int>();
                                          // The gun's number counts from 1 and the array from 0,
                                          // so gun 3 would be at index 2.
                                          EXPECT_EQ(next["loadout"]["guns"][gun - 1], 4);
                                          EXPECT_FALSE(next["meta"]["luckdraw"]["open"].get<bool>());
                                      }}),
                         [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

}  // namespace
