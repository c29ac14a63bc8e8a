#include <gtest/gtest.h>

#include <string>

#include "game/data/DataConfig.h"
#include "tests/game/data/DataConfigTestSupport.h"

namespace game {
namespace {

// Three rows: levels 1 and 2 play, row 3 only serves as level 2's next level.
DataConfig ThreeRows() {
    DataConfig::Texts t = tables_test::EmptyTexts();
    t.stage =
        std::string(tables_test::STAGE_HEADER) + "\n1,15,3,1,3,4,3,50,10\n2,20,4,2,3,4,3,45,9\n3,24,5,3,2,3,4,40,8\n";
    DataConfig data;
    data.loadData(t);
    return data;
}

struct LevelCase {
    int level;
    int playsRow;  // level column of the row StageFor gives
    int nextRow;   // level column of the row NextStageFor gives
};

class DataConfigStageFor : public ::testing::TestWithParam<LevelCase> {};

TEST_P(DataConfigStageFor, NeverReadsPastTheTable) {
    tables_test::TableLog quiet;  // the small tables draw table-check warnings
    const DataConfig data = ThreeRows();
    ASSERT_EQ(data.LastLevel(), 2);
    EXPECT_EQ(data.StageFor(GetParam().level).level, GetParam().playsRow) << GetParam().level;
    EXPECT_EQ(data.NextStageFor(GetParam().level).level, GetParam().nextRow) << GetParam().level;
}

// Past the last level a level replays the last one, next row included.
INSTANTIATE_TEST_SUITE_P(Levels, DataConfigStageFor,
                         ::testing::Values(LevelCase{-3, 1, 2}, LevelCase{0, 1, 2}, LevelCase{1, 1, 2},
                                           LevelCase{2, 2, 3}, LevelCase{3, 2, 3}, LevelCase{4, 2, 3},
                                           LevelCase{1000000, 2, 3}));

TEST(DataConfigStageFor, GivesDefaultRowsForAnEmptyTable) {
    tables_test::TableLog quiet;  // the small tables draw table-check warnings
    DataConfig data;
    EXPECT_EQ(data.LastLevel(), 0);
    EXPECT_EQ(data.StageFor(1), StageData{});
    EXPECT_EQ(data.NextStageFor(1), StageData{});
}

TEST(DataConfigStageFor, UsesTheOnlyRowForEverythingWhenThereIsOne) {
    tables_test::TableLog quiet;  // the small tables draw table-check warnings
    DataConfig::Texts t = tables_test::EmptyTexts();
    t.stage = std::string(tables_test::STAGE_HEADER) + "\n1,15,3,1,3,4,3,50,10";
    DataConfig data;
    data.loadData(t);
    EXPECT_EQ(data.LastLevel(), 0);
    EXPECT_EQ(data.StageFor(5).maxExp, 15);
    EXPECT_EQ(data.NextStageFor(5).maxExp, 15);
}

TEST(DataConfigRows, FindNumberedRowsByPositionAndRefuseNumbersOutOfRange) {
    tables_test::TableLog quiet;  // the small tables draw table-check warnings
    DataConfig::Texts t = tables_test::EmptyTexts();
    // The id columns are deliberately wrong: lookups go by position.
    t.boss = std::string(tables_test::BOSS_HEADER) + "\n7,Rusty Pete,1,1\n7,Big Sal,5,3";
    t.gunUnlock = std::string(tables_test::GUN_UNLOCK_HEADER) + "\n9,0,1";
    DataConfig data;
    data.loadData(t);
    ASSERT_NE(data.BossAt(2), nullptr);
    EXPECT_EQ(data.BossAt(2)->name, "Big Sal");
    EXPECT_EQ(data.BossAt(0), nullptr);
    EXPECT_EQ(data.BossAt(3), nullptr);
    EXPECT_EQ(data.BossAt(-1), nullptr);
    ASSERT_NE(data.GunUnlockAt(1), nullptr);
    EXPECT_EQ(data.GunUnlockAt(2), nullptr);
    EXPECT_EQ(data.GunAt(1), nullptr);
    EXPECT_EQ(data.SkinUnlockAt(1), nullptr);
}

TEST(DataConfigRanks, KeepFileOrderAndAnswerOutOfRangeWithNothing) {
    tables_test::TableLog quiet;  // the small tables draw table-check warnings
    DataConfig::Texts t = tables_test::EmptyTexts();
    t.achievement = std::string(tables_test::ACHIEVEMENT_HEADER) + "\nZulu,0\nAlpha,30\nMike,90";
    DataConfig data;
    data.loadData(t);
    EXPECT_EQ(data.achievementData.NameAt(0), "Zulu");
    EXPECT_EQ(data.achievementData.NameAt(1), "Alpha");
    EXPECT_EQ(data.achievementData.ValueAt(2), 90);
    EXPECT_EQ(data.achievementData.NameAt(3), std::nullopt);
    EXPECT_EQ(data.achievementData.ValueAt(3), std::nullopt);
    EXPECT_EQ(data.achievementData.Get("Nobody"), std::nullopt);
}

TEST(DataConfigInstance, IsOneObjectForTheProcess) {
    tables_test::TableLog quiet;  // the small tables draw table-check warnings
    EXPECT_EQ(&DataConfig::Instance(), &DataConfig::Instance());
}

}  // namespace
}  // namespace game
