/*
 * Checks the packaged game tables themselves: their sizes, names, numbering and difficulty curve,
 * and whether the stairs they lead to fit the screen. The tables are loaded once for the suite
 * into a shared DataConfig, together with the log lines of that load, and the tests read them
 * through Data(). The stairs check works by exhaustion rather than by sampling: RangeValues lists
 * what a draw can give, Columns turns that into step columns, and Follow spreads from the tops
 * already reached to new ones, gathering both tops and faults in a Walk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/data/DataConfig.h"
#include "tests/game/data/DataConfigTestSupport.h"

namespace game {
namespace {

class DataConfigPackaged : public ::testing::Test {
protected:
    // Runs once before the first test. The two logs live only inside this function, so their lines
    // are copied into logged_ before they go, and nothing logged by later tests gets in. Two are
    // needed because a TableLog keeps a single level.
    static void SetUpTestSuite() {
        data_ = new DataConfig();
        tables_test::TableLog warnings(engine::LogLevel::Warning);
        tables_test::TableLog errors(engine::LogLevel::Error);
        // The result is only stored here; LoadWithoutAnyErrorOrWarning is the test that reports
        // it.
        loaded_ = data_->loadData(engine::Resources(TARNWICK_ASSETS_DIR));
        logged_ = errors.lines;
        logged_.insert(logged_.end(), warnings.lines.begin(), warnings.lines.end());
    }
    static void TearDownTestSuite() {
        delete data_;
        data_ = nullptr;
    }
    // Usable only between SetUpTestSuite and TearDownTestSuite, while data_ points at the tables.
    // The reference is const so that no test can change what the next one reads.
    static const DataConfig& Data() { return *data_; }

    static DataConfig* data_;
    static bool loaded_;
    static std::vector<std::string> logged_;
};

DataConfig* DataConfigPackaged::data_ = nullptr;
bool DataConfigPackaged::loaded_ = false;
std::vector<std::string> DataConfigPackaged::logged_;

TEST_F(DataConfigPackaged, LoadWithoutAnyErrorOrWarning) {
    EXPECT_TRUE(loaded_);
    // Each line becomes a failure of its own, so a single run lists all the problems instead of
    // stopping at the first.
    for (const std::string& line : logged_) ADD_FAILURE() << line;
    for (const std::string& problem : Data().CheckTables()) ADD_FAILURE() << problem;
}

TEST_F(DataConfigPackaged, HaveEveryGunAndOutfit) {
    EXPECT_EQ(Data().gunData.size(), static_cast<std::size_t>(DataConfig::GUN_NUM));
    EXPECT_EQ(Data().gunUnlockData.size(), static_cast<std::size_t>(DataConfig::GUN_NUM));
    EXPECT_EQ(Data().skinUnlockData.size(), static_cast<std::size_t>(DataConfig::OUTFITD_NUM));
    // Ids count from 1 and follow the row order: index 0 holds id 1. Lookups such as GunAt go by
    // position, so a row out of place would give the wrong gun for an id.
    for (std::size_t i = 0; i < Data().gunData.size(); ++i) {
        EXPECT_EQ(Data().gunData[i].id, static_cast<int>(i) + 1);
        EXPECT_EQ(Data().gunUnlockData[i].id, static_cast<int>(i) + 1);
    }
    for (std::size_t i = 0; i < Data().skinUnlockData.size(); ++i)
        EXPECT_EQ(Data().skinUnlockData[i].id, static_cast<int>(i) + 1);
}

// Names are localisation keys: unique within a table, plain letters and spaces.
// The same word may serve two tables (the rank and the outfit "General").
TEST_F(DataConfigPackaged, NameEveryThingOnceInPlainEnglish) {
    // In order: bosses, guns, outfits, ranks. Each list gets its own `seen` set below, which is
    // why a name may recur in another table.
    std::vector<std::vector<std::string>> tables(4);
    for (const BossData& b : Data().bossData) tables[0].push_back(b.name);
    for (const GunData& g : Data().gunData) tables[1].push_back(g.name);
    for (const SkinUnlockData& s : Data().skinUnlockData) tables[2].push_back(s.name);
    for (const auto& [rank, value] : Data().achievementData) tables[3].push_back(rank);
    for (const std::vector<std::string>& names : tables) {
        std::set<std::string> seen;
        for (const std::string& name : names) {
            // insert reports false in `second` when the name is already in the set.
            EXPECT_TRUE(seen.insert(name).second) << "repeated name " << name;
            // Must stop the test here: front() and back() below are undefined on an empty string.
            ASSERT_FALSE(name.empty());
            EXPECT_TRUE(
                std::all_of(name.begin(), name.end(),
                            [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' '; }))
                << '"' << name << '"';
            // Spaces pass the letter check above, but one at either end would make a different
            // localisation key that looks the same.
            EXPECT_NE(name.front(), ' ');
            EXPECT_NE(name.back(), ' ');
        }
    }
}

TEST_F(DataConfigPackaged, OfferEveryPlayStyleAndShotSound) {
    std::set<int> fans, bursts, sounds;
    int singles = 0;
    for (const GunData& g : Data().gunData) {
        // One-bullet guns count whatever their shotOrContinu. With two or more bullets, 0 puts the
        // count among the fans and 1 among the bursts.
        if (g.shootBuLLetsNum == 1) ++singles;
        if (g.shotOrContinu == 0 && g.shootBuLLetsNum > 1) fans.insert(g.shootBuLLetsNum);
        if (g.shotOrContinu == 1 && g.shootBuLLetsNum > 1) bursts.insert(g.shootBuLLetsNum);
        sounds.insert(g.soundEffectsNum);
        EXPECT_LE(g.bulletSpeed, DataConfig::BULLET_SPEED_MAX);
    }
    EXPECT_GE(singles, 10);
    // Equality works both ways: each fan size from 2 to 7 must occur, and no other may. The sounds
    // 1 to 10 are held to the same rule, while bursts only need four different sizes.
    EXPECT_EQ(fans, (std::set<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_GE(bursts.size(), 4u);
    EXPECT_EQ(sounds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The starting gun is the gentlest: one bullet, one damage.
    EXPECT_EQ(Data().gunData[0].shootBuLLetsNum, 1);
    EXPECT_EQ(Data().gunData[0].oneBulletDamageValue, 1);
}

TEST_F(DataConfigPackaged, MixUnlockModesWithBlackListGunsOnTheirOwnPages) {
    std::set<int> gunModes;
    for (const GunUnlockData& u : Data().gunUnlockData) gunModes.insert(u.unlockModeNum);
    using M = DataConfig::UNLOCK_NUM;
    // These six modes must each occur on some gun; other modes may occur as well.
    for (M mode : {M::Buy, M::Level, M::KillNum, M::ShootHead, M::PlayDays, M::KillBoss})
        EXPECT_TRUE(gunModes.count(static_cast<int>(mode))) << static_cast<int>(mode);
    // Pages 2 and 3 of the shop (guns 10 to 27) have no random unlock: they are the black-list guns.
    int previous = 0;
    // The values must climb strictly from gun to gun, starting at 1 or more because `previous`
    // begins at 0. The upper bound keeps each one within the levels that can be played.
    for (int gun = 10; gun <= 27; ++gun) {
        const GunUnlockData& u = *Data().GunUnlockAt(gun);
        EXPECT_EQ(u.unlockModeNum, static_cast<int>(M::KillBoss)) << gun;
        EXPECT_GT(u.unlockValue, previous) << gun;
        EXPECT_LE(u.unlockValue, Data().LastLevel()) << gun;
        previous = u.unlockValue;
    }
    std::set<int> outfitModes;
    for (const SkinUnlockData& s : Data().skinUnlockData) outfitModes.insert(s.unlockModeNum);
    // Counts different modes, not outfits.
    EXPECT_GE(outfitModes.size(), 10u);
}

TEST_F(DataConfigPackaged, NameABossForEveryStageAndReachableLevel) {
    ASSERT_GE(Data().LastLevel(), 100);
    // One row more than there are levels: the final row is never played and only serves as the
    // next row of the last level.
    ASSERT_EQ(Data().stageData.size(), static_cast<std::size_t>(Data().LastLevel()) + 1);
    std::set<int> named;
    for (const StageData& s : Data().stageData) {
        ASSERT_NE(Data().BossAt(s.bossID), nullptr) << "level " << s.level;
        named.insert(s.bossID);
    }
    // BossAt has just accepted every id, so the ids are valid row numbers. If there are as many
    // different ids as bosses, each boss has a stage.
    EXPECT_EQ(named.size(), Data().bossData.size());  // no boss without a stage
    for (const BossData& b : Data().bossData) {
        EXPECT_NE(Data().GunAt(b.gunNum), nullptr) << b.name;
        EXPECT_GE(b.colorNum, 1);
        EXPECT_LE(b.colorNum, DataConfig::BOSS_COLOR_NUM);
    }
    // A black list shows five different bosses.
    for (int first = 1; first + 4 <= Data().LastLevel(); first += 5) {
        // Lists start at levels 1, 6, 11 and so on. A tail shorter than five is not checked: with
        // 103 levels the last list looked at would be 96 to 100.
        std::set<int> list;
        for (int level = first; level < first + 5; ++level) list.insert(Data().StageFor(level).bossID);
        EXPECT_EQ(list.size(), 5u) << "list from level " << first;
    }
}

TEST_F(DataConfigPackaged, RiseWithoutEverGettingEasierOverABlackList) {
    const DataConfig& d = Data();
    EXPECT_EQ(d.StageFor(1).maxExp, 15);
    EXPECT_LE(d.StageFor(1).bossHp, 3);
    // maxExp may stay level from one row to the next but not drop. bossHp is compared with the
    // same place in the previous list of five, level 6 with level 1, so it may dip within a list.
    // Levels up to 5 are skipped because StageFor would clamp the earlier level to row 1.
    for (int level = 2; level <= d.LastLevel(); ++level) {
        EXPECT_GE(d.StageFor(level).maxExp, d.StageFor(level - 1).maxExp) << level;
        if (level > 5) {
            EXPECT_GT(d.StageFor(level).bossHp, d.StageFor(level - 5).bossHp) << level;
        }
    }
}

TEST_F(DataConfigPackaged, HandleLevelsPastTheLastRow) {
    const DataConfig& d = Data();
    const int last = d.LastLevel();
    // Just past the end, a little further, and far beyond; all three must give the same two rows.
    for (int level : {last + 1, last + 7, 100000}) {
        EXPECT_EQ(d.StageFor(level), d.StageFor(last));
        EXPECT_EQ(d.NextStageFor(level), d.stageData.back());
    }
    // The last level itself already takes the unplayed final row as its next one.
    EXPECT_EQ(d.NextStageFor(last), d.stageData.back());
}

TEST_F(DataConfigPackaged, KeepTheGoalsAndRanksInStep) {
    const DataConfig& d = Data();
    ASSERT_EQ(d.hitAndKillData.size(), static_cast<std::size_t>(DataConfig::HIT_AND_KILL_MAX));
    long long points = 0;
    for (std::size_t row = 0; row < d.hitAndKillData.size(); ++row) {
        // Stops the test on a short row, since the columns are read by number below.
        ASSERT_EQ(d.hitAndKillData[row].size(), 7u) << row;
        EXPECT_EQ(d.HitAndKillAt(row, DataConfig::HAKD_ID), static_cast<int>(row) + 1);
        // The first row has nothing to be compared with, and `row - 1` would wrap around, as the
        // index is unsigned.
        if (row > 0) {
            for (int goal : {DataConfig::HAKD_KILL, DataConfig::HAKD_SHOTHEAD, DataConfig::HAKD_LEVEL})
                EXPECT_GT(d.HitAndKillAt(row, goal), d.HitAndKillAt(row - 1, goal)) << row;
        }
        // Adds up every reward of every row, which gives the most points the goals can pay.
        for (int reward : {DataConfig::HAKD_KILL_VALUE, DataConfig::HAKD_SHOTHEAD_VALUE, DataConfig::HAKD_LEVEL_VALUE})
            points += d.HitAndKillAt(row, reward);
    }
    // The last rank stays out of reach; the one before it is reachable with every goal.
    const std::size_t ranks = d.achievementData.size();
    // Also keeps the unsigned `ranks - 1` and `ranks - 2` from wrapping around.
    ASSERT_GE(ranks, 3u);
    // Strictly more than the total, so even a full set of goals falls short; the rank below may
    // equal the total.
    EXPECT_GT(*d.achievementData.ValueAt(ranks - 1), points);
    EXPECT_LE(*d.achievementData.ValueAt(ranks - 2), points);
}

// The stairs generator, walked over every draw it can make: a flight's lowest
// step column a from Range(40g + 720 - previous top x, 400) div 40, its highest
// b from Range(40a, 560) div 40, capped at maxSNum steps, one-step flights made two.
// Range(x, y): x included, y excluded; reversed when x > y; x when equal.
std::vector<int> RangeValues(int x, int y) {
    // For example (3, 6) gives 3, 4, 5, while the reversed (6, 3) gives 4, 5, 6 and (4, 4) gives
    // just 4.
    std::vector<int> v;
    if (x < y)
        for (int i = x; i < y; ++i) v.push_back(i);
    if (x > y)
        for (int i = y + 1; i <= x; ++i) v.push_back(i);
    if (x == y) v.push_back(x);
    return v;
}

// Many draws fall in the same 40-wide column, so the set leaves few cases to follow. After top 480
// with gap 2 the draw is Range(320, 400), that is 320 to 399, and only columns 8 and 9 remain.
std::set<int> Columns(int x, int y) {
    std::set<int> c;
    for (int v : RangeValues(x, y)) c.insert(v / 40);
    return c;
}

// Carried from one Follow call to the next, so the second starts from every top the first one
// found.
struct Walk {
    std::set<int> tops;  // every top x reached
    std::vector<std::string> faults;
};

// Follows flights from the given tops, drawing the gap from gaps, for at most
// `flights` flights (or until nothing new turns up).
void Follow(Walk& walk, const std::vector<int>& gaps, int maxSNum, int flights, int level) {
    // Breadth first: each pass expands only the tops found by the pass before. A top already seen
    // is not expanded again with the same gaps, which is what lets a long walk end early.
    std::set<int> frontier = walk.tops;
    for (int f = 0; f < flights && !frontier.empty(); ++f) {
        std::set<int> next;
        for (int top : frontier) {
            for (int g : gaps) {
                for (int a : Columns(40 * g + 720 - top, 400)) {
                    for (int b : Columns(40 * a, 560)) {
                        const int d = b - a;
                        // With a = 8, b = 11 and maxSNum = 5 the flight has 4 steps and its top is
                        // at 440. With maxSNum = 3 it is cut to 3 steps, in columns 8 to 10, and
                        // the top is at 400.
                        int n = d < maxSNum ? d + 1 : maxSNum;
                        int x = d < maxSNum ? 40 * b : 40 * (a + maxSNum - 1);
                        // When a equals b there is a single step, so a second is added one column
                        // further on. From column 13 that puts the top at 560, the largest x still
                        // accepted.
                        if (n <= 1) {
                            n = 2;
                            x += 40;
                        }
                        if (a > 13 || n < 2 || x > 560) {
                            // A faulty flight is recorded but not followed, so one fault does not
                            // breed others.
                            walk.faults.push_back("level " + std::to_string(level) + ": after top " +
                                                  std::to_string(top) + " with gap " + std::to_string(g) +
                                                  " the bottom column is " + std::to_string(a) +
                                                  " and the flight has " + std::to_string(n) + " steps");
                            continue;
                        }
                        if (walk.tops.insert(x).second) next.insert(x);
                    }
                }
            }
        }
        frontier = std::move(next);
    }
}

TEST_F(DataConfigPackaged, KeepEveryFlightOfStairsOnTheStaircase) {
    const DataConfig& d = Data();
    for (int level = 1; level <= d.LastLevel(); ++level) {
        const StageData row = d.StageFor(level);
        const StageData next = d.NextStageFor(level);
        Walk walk;
        walk.tops.insert(480);  // the first flight of every level
        // The ten flights drawn when the level loads use its own row, gap raised to 2...
        Follow(walk, RangeValues(std::max(row.gapMin, 2), row.gapMax), row.maxSNum, 9, level);
        // ...the flights added at each hit take the gap from the next row, forever.
        Follow(walk, RangeValues(next.gapMin, next.gapMax), row.maxSNum, 1000, level);
        for (const std::string& fault : walk.faults) ADD_FAILURE() << fault;
        // Stops at the first level with faults, which keeps the output to that level.
        if (!walk.faults.empty()) break;
    }
}

}  // namespace
}  // namespace game
