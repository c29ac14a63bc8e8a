/*
 * Checks how DataConfig turns the text of seven comma-separated tables into rows, and what it does
 * with lines that are short, malformed, repeated or too many. Many tests fill one text of an
 * otherwise empty set, call loadData, then compare the rows, the return value, loadErrors and the
 * logged lines. In the tables with a stop count, a very short line ends the table quietly, a
 * longer but incomplete or unreadable one is reported and skipped, and a full one becomes a row.
 * HitAndKill has no stop count, so its blank lines become rows. Log objects are created before the
 * load whose lines they catch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/data/DataConfig.h"
#include "tests/game/data/DataConfigTestSupport.h"

namespace game {
namespace {

using tables_test::EmptyTexts;
using tables_test::TableLog;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Builds a complete gun line of 14 fields in which only the id, the name made from it and the
// bullet speed vary. The speed is field 9 counted from 0, the place where the loader reads
// bulletSpeed.
std::string Gun(int id, int speed) {
    return std::to_string(id) + ",Gun " + std::to_string(id) + ",50,60,60,1,1,300,0," + std::to_string(speed) +
           ",0,0,120,1";
}

// Neighbouring numbers in each row differ, so a loader that swapped two adjacent columns would
// fail the comparison. Each expected value lists its members in column order.
TEST(DataConfigLoad, FillsEveryFieldByPosition) {
    tables_test::TableLog quiet;  // the small tables draw table-check warnings
    DataConfig::Texts t = EmptyTexts();
    t.stage = std::string(tables_test::STAGE_HEADER) + "\n7,15,3,2,3,4,5,50,10";
    t.boss = std::string(tables_test::BOSS_HEADER) + "\n9,Rusty Pete,12,6";
    t.gun = std::string(tables_test::GUN_HEADER) + "\n1,Pump Shotgun,50,55,65,3,2,260,1,1100,80,12,90,5";
    t.skinUnlock = std::string(tables_test::SKIN_HEADER) + "\n1,Biker,50,4";
    t.gunUnlock = std::string(tables_test::GUN_UNLOCK_HEADER) + "\n1,25,11";
    t.achievement = std::string(tables_test::ACHIEVEMENT_HEADER) + "\nRecruit,0\nPrivate,30";
    t.hitAndKill = std::string(tables_test::HIT_AND_KILL_HEADER) + "\n1,10,11,5,12,1,13";
    DataConfig data;
    ASSERT_TRUE(data.loadData(t));

    ASSERT_EQ(data.stageData.size(), 1u);
    EXPECT_EQ(data.stageData[0], (StageData{7, 15, 3, 2, 3, 4, 5, 50, 10}));
    ASSERT_EQ(data.bossData.size(), 1u);
    EXPECT_EQ(data.bossData[0], (BossData{9, "Rusty Pete", 12, 6}));
    ASSERT_EQ(data.gunData.size(), 1u);
    EXPECT_EQ(data.gunData[0], (GunData{1, "Pump Shotgun", 50, 55, 65, 3, 2, 260, 1, 1100, 80, 12, 90, 5}));
    ASSERT_EQ(data.skinUnlockData.size(), 1u);
    EXPECT_EQ(data.skinUnlockData[0], (SkinUnlockData{1, "Biker", 50, 4}));
    ASSERT_EQ(data.gunUnlockData.size(), 1u);
    EXPECT_EQ(data.gunUnlockData[0], (GunUnlockData{1, 25, 11}));
    ASSERT_EQ(data.achievementData.size(), 2u);
    EXPECT_EQ(data.achievementData[0], (RankMap::Entry{"Recruit", 0}));
    EXPECT_EQ(data.achievementData[1], (RankMap::Entry{"Private", 30}));
    // These rows are plain lists of numbers rather than a struct, so they are compared element by
    // element.
    EXPECT_THAT(data.hitAndKillData, ElementsAre(ElementsAre(1, 10, 11, 5, 12, 1, 13)));
    EXPECT_TRUE(data.loadErrors.empty());
}

// A line with fewer fields than the table's stop count ends the table, and so
// does the blank line that a final line feed leaves.
struct StopCase {
    // The part before the underscore selects the table and has to match a key in RowsOf; the rest
    // describes the case. The whole name also becomes the test's name, so it must be unique and
    // hold only letters, digits and underscores.
    const char* name;
    std::string text;
    // Rows expected to survive, without the header and the stopping line.
    std::size_t rows;
};

class DataConfigStopRule : public ::testing::TestWithParam<StopCase> {};

// Any key not listed falls through to the hitAndKill count, so a misspelt table name in a case
// gives a wrong count rather than an error.
std::size_t RowsOf(const DataConfig& d, const std::string& table) {
    if (table == "stage") return d.stageData.size();
    if (table == "boss") return d.bossData.size();
    if (table == "gun") return d.gunData.size();
    if (table == "skin") return d.skinUnlockData.size();
    if (table == "gunUnlock") return d.gunUnlockData.size();
    if (table == "achievement") return d.achievementData.size();
    return d.hitAndKillData.size();
}

// A stop is a normal end of table: loadData still returns true and logs no error, even when good
// rows after the stopping line are dropped.
TEST_P(DataConfigStopRule, KeepsTheRowsBeforeTheStoppingLine) {
    tables_test::TableLog quiet;  // the small tables draw table-check warnings
    const StopCase& c = GetParam();
    // For example, "stage_blankLast" gives "stage".
    const std::string table = std::string(c.name).substr(0, std::string(c.name).find('_'));
    // The other tables stay empty, so an error in the log can only come from the table under test.
    DataConfig::Texts t = EmptyTexts();
    if (table == "stage") t.stage = c.text;
    if (table == "boss") t.boss = c.text;
    if (table == "gun") t.gun = c.text;
    if (table == "skin") t.skinUnlock = c.text;
    if (table == "gunUnlock") t.gunUnlock = c.text;
    if (table == "achievement") t.achievement = c.text;
    DataConfig data;
    TableLog errors;
    EXPECT_TRUE(data.loadData(t));
    EXPECT_EQ(RowsOf(data, table), c.rows);
    // The streamed message is evaluated only when the check fails, which means there is a first
    // line to show.
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

// Each prefix is a table's header with its line feed, so a case can append rows directly. Used
// alone, it is a header followed by a blank line.
const std::string S = std::string(tables_test::STAGE_HEADER) + "\n";
const std::string B = std::string(tables_test::BOSS_HEADER) + "\n";
const std::string G = std::string(tables_test::GUN_HEADER) + "\n";
const std::string K = std::string(tables_test::SKIN_HEADER) + "\n";
const std::string U = std::string(tables_test::GUN_UNLOCK_HEADER) + "\n";
const std::string A = std::string(tables_test::ACHIEVEMENT_HEADER) + "\n";

// The stop cases sit below the lengths that count as errors. A stage line of 7 fields stops the
// table, while one of 8 is reported as short of the 9 needed; a boss line stops at 2 fields and is
// reported at 3. In the carriage return case the second line holds nothing but the return, and it
// must stop the table just as a blank line does.
INSTANTIATE_TEST_SUITE_P(
    Tables, DataConfigStopRule,
    ::testing::Values(StopCase{"stage_blankLast", S + "1,15,3,1,3,4,3,50,10\n2,20,4,1,3,4,3,50,9\n", 2},
                      StopCase{"stage_noLineFeed", S + "1,15,3,1,3,4,3,50,10\n2,20,4,1,3,4,3,50,9", 2},
                      StopCase{"stage_sevenFieldsStop", S + "1,15,3,1,3,4,3,50,10\n2,20,4,1,3,4,3\n3,24,5,1,3,4,3,50,8",
                               1},
                      StopCase{"stage_blankInTheMiddle", S + "1,15,3,1,3,4,3,50,10\n\n3,24,5,1,3,4,3,50,8", 1},
                      StopCase{"stage_headerOnly", S, 0}, StopCase{"stage_nothing", "", 0},
                      StopCase{"boss_blankLast", B + "1,Rusty Pete,1,1\n", 1},
                      StopCase{"boss_twoFieldsStop", B + "1,Rusty Pete,1,1\n2,Big Sal\n3,Tiny Tom,1,1", 1},
                      StopCase{"gun_blankLast", G + Gun(1, 1400) + "\n" + Gun(2, 1400) + "\n", 2},
                      StopCase{"gun_fiveFieldsStop", G + Gun(1, 1400) + "\n2,Short,50,60,60\n" + Gun(3, 1400), 1},
                      StopCase{"skin_blankLast", K + "1,Biker,50,4\n", 1},
                      StopCase{"skin_twoFieldsStop", K + "1,Biker,50,4\n2,Chef\n3,Boxer,3,6", 1},
                      StopCase{"gunUnlock_blankLast", U + "1,0,1\n2,250,1\n", 2},
                      StopCase{"gunUnlock_twoFieldsStop", U + "1,0,1\n2,250\n3,250,1", 1},
                      StopCase{"achievement_blankLast", A + "Recruit,0\nPrivate,30\n", 2},
                      StopCase{"achievement_oneFieldStops", A + "Recruit,0\nPrivate\nCorporal,90", 1},
                      StopCase{"achievement_carriageReturnLineStops", A + "Recruit,0\r\n\r\nPrivate,30", 1}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// The final line feed leaves a blank line, which splits into one empty field, and an empty number
// reads 0. With no stop count to drop it, the row {0} stays in the table, so the row count is one
// more than the number of goals written.
TEST(DataConfigLoad, HitAndKillKeepsABlankLineAsARowHoldingZero) {
    tables_test::TableLog quiet;  // the small tables draw table-check warnings
    DataConfig::Texts t = EmptyTexts();
    t.hitAndKill = std::string(tables_test::HIT_AND_KILL_HEADER) + "\n1,10,10,5,10,1,10\n";
    DataConfig data;
    EXPECT_TRUE(data.loadData(t));
    EXPECT_THAT(data.hitAndKillData, ElementsAre(ElementsAre(1, 10, 10, 5, 10, 1, 10), ElementsAre(0)));
    // Row indexes count from 0, so row 1 is the blank line's row. Lookups go through HitAndKillAt
    // because indexing the short row directly would run past its end.
    EXPECT_EQ(data.HitAndKillAt(1, DataConfig::HAKD_KILL), 0);  // short row: missing columns read 0
    EXPECT_EQ(data.HitAndKillAt(5, DataConfig::HAKD_ID), 0);    // missing row too
}

// The two-field row and the blank one are both kept, and the goal with id 3 is still read after
// them. Callers can therefore rely neither on a fixed row length nor on each row being a real
// goal.
TEST(DataConfigLoad, HitAndKillHasNoStopTestAndKeepsRowsOfAnyLength) {
    tables_test::TableLog quiet;  // the small tables draw table-check warnings
    DataConfig::Texts t = EmptyTexts();
    t.hitAndKill = std::string(tables_test::HIT_AND_KILL_HEADER) + "\n1,10\n\n3,30,10,15,10,3,10";
    DataConfig data;
    EXPECT_TRUE(data.loadData(t));
    EXPECT_THAT(data.hitAndKillData,
                ElementsAre(ElementsAre(1, 10), ElementsAre(0), ElementsAre(3, 30, 10, 15, 10, 3, 10)));
}

TEST(DataConfigLoad, HitAndKillKeepsAtMostTheGoalsTheSaveCanHold) {
    tables_test::TableLog quiet;  // the small tables draw table-check warnings
    DataConfig::Texts t = EmptyTexts();
    std::string text(tables_test::HIT_AND_KILL_HEADER);
    // Writes goals 1 to 19, two more than are kept, to show that the overflow is reported once and
    // not for each extra line.
    for (int i = 1; i <= 19; ++i) text += "\n" + std::to_string(i) + ",10,10,5,10,1,10";
    t.hitAndKill = text;
    DataConfig data;
    TableLog errors;
    EXPECT_FALSE(data.loadData(t));
    EXPECT_EQ(data.hitAndKillData.size(), static_cast<std::size_t>(DataConfig::HIT_AND_KILL_MAX));
    // Ids follow the order of the lines, so a last id of 17 shows that the first goals are kept
    // and the later ones dropped.
    EXPECT_EQ(data.hitAndKillData.back()[0], 17);
    ASSERT_EQ(data.loadErrors.size(), 1u);
    EXPECT_EQ(data.loadErrors[0].line, 19);  // the header is line 1, goal 18 line 19
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_THAT(errors.lines[0], HasSubstr("HitAndKillData line 19"));
}

TEST(DataConfigLoad, AnEmptyNumericFieldReadsZero) {
    tables_test::TableLog quiet;  // the small tables draw table-check warnings
    DataConfig::Texts t = EmptyTexts();
    // The second field and the last are empty. The closing comma matters: it makes the ninth
    // field, and without it the line would have 8 fields and be reported as too short.
    t.stage = S + "1,,3,1,3,4,3,50,";
    DataConfig data;
    EXPECT_TRUE(data.loadData(t));
    ASSERT_EQ(data.stageData.size(), 1u);
    EXPECT_EQ(data.stageData[0].maxExp, 0);
    EXPECT_EQ(data.stageData[0].enemyTreasureBoxRate, 0);
}

// Spaces around a name are part of the name, so a stray space in a table reaches the loaded data.
// The fifth field of the boss line is past the four that are needed and causes no error.
TEST(DataConfigLoad, FieldsAreNotTrimmedAndExtraColumnsAreIgnored) {
    tables_test::TableLog quiet;  // the small tables draw table-check warnings
    DataConfig::Texts t = EmptyTexts();
    t.boss = B + "1, Rusty Pete ,1,1,extra";
    DataConfig data;
    EXPECT_TRUE(data.loadData(t));
    ASSERT_EQ(data.bossData.size(), 1u);
    EXPECT_EQ(data.bossData[0].name, " Rusty Pete ");
}

// The speed written in the table and the speed expected after loading.
struct SpeedCase {
    int stored;
    int read;
};

class DataConfigSpeedCap : public ::testing::TestWithParam<SpeedCase> {};

// A speed above the cap is lowered without an error, so 2500 and 2001 both load as 2000 and
// loadData still returns true. The cases at 2000 and 1999 pin the edge: values up to the cap stay
// as they are.
TEST_P(DataConfigSpeedCap, StoresAtMostTwoThousand) {
    tables_test::TableLog quiet;  // the small tables draw table-check warnings
    DataConfig::Texts t = EmptyTexts();
    t.gun = G + Gun(1, GetParam().stored);
    DataConfig data;
    ASSERT_TRUE(data.loadData(t));
    ASSERT_EQ(data.gunData.size(), 1u);
    EXPECT_EQ(data.gunData[0].bulletSpeed, GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Speeds, DataConfigSpeedCap,
                         ::testing::Values(SpeedCase{2500, 2000}, SpeedCase{2001, 2000}, SpeedCase{2000, 2000},
                                           SpeedCase{1999, 1999}, SpeedCase{600, 600}));

// Loads the files with carriage returns as they are, then loads the same texts with each return
// removed, and expects equal tables. A return left on the last field would break a number or
// lengthen a name.
TEST(DataConfigLoad, CarriageReturnLinesReadTheSameAsLineFeedLines) {
    tables_test::TableLog quiet;  // the small tables draw table-check warnings
    const engine::Resources crlf(std::string(TARNWICK_TEST_DATA_DIR) + "/assets/tables-crlf");
    DataConfig fromFiles;
    ASSERT_TRUE(fromFiles.loadData(crlf)) << fromFiles.loadErrors.front().Message();

    // Dereferences the loaded text without a test. That holds because the load above succeeded,
    // and a missing resource would have made it fail.
    auto strip = [&](std::string_view name) {
        std::string text = *crlf.LoadText(name);
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        return text;
    };
    DataConfig::Texts lf;
    lf.stage = strip(DataConfig::STAGE_RESOURCE);
    lf.boss = strip(DataConfig::BOSS_RESOURCE);
    lf.gun = strip(DataConfig::GUN_RESOURCE);
    lf.skinUnlock = strip(DataConfig::SKIN_UNLOCK_RESOURCE);
    lf.gunUnlock = strip(DataConfig::GUN_UNLOCK_RESOURCE);
    lf.achievement = strip(DataConfig::ACHIEVEMENT_RESOURCE);
    lf.hitAndKill = strip(DataConfig::HIT_AND_KILL_RESOURCE);
    DataConfig fromLineFeeds;
    ASSERT_TRUE(fromLineFeeds.loadData(lf));

    // The row counts guard against an empty success, since two tables that both failed to fill
    // would also compare equal.
    EXPECT_EQ(fromFiles.stageData.size(), 2u);
    EXPECT_EQ(fromFiles.stageData, fromLineFeeds.stageData);
    EXPECT_EQ(fromFiles.bossData, fromLineFeeds.bossData);
    EXPECT_EQ(fromFiles.gunData, fromLineFeeds.gunData);
    EXPECT_EQ(fromFiles.gunData[0].bulletSpeed, 2000);
    EXPECT_EQ(fromFiles.skinUnlockData, fromLineFeeds.skinUnlockData);
    EXPECT_EQ(fromFiles.gunUnlockData, fromLineFeeds.gunUnlockData);
    EXPECT_EQ(fromFiles.achievementData, fromLineFeeds.achievementData);
    EXPECT_EQ(fromFiles.hitAndKillData, fromLineFeeds.hitAndKillData);
    EXPECT_EQ(fromFiles.hitAndKillData.size(), 2u);
}

// Rows from an earlier load must not survive or be added to: after two stages and two ranks, a
// load of empty tables leaves none.
TEST(DataConfigLoad, ReplacesEveryTableOnEachLoad) {
    tables_test::TableLog quiet;  // the small tables draw table-check warnings
    DataConfig::Texts t = EmptyTexts();
    t.stage = S + "1,15,3,1,3,4,3,50,10\n2,20,4,1,3,4,3,50,9";
    t.achievement = A + "Recruit,0\nPrivate,30";
    DataConfig data;
    ASSERT_TRUE(data.loadData(t));
    ASSERT_EQ(data.stageData.size(), 2u);
    ASSERT_TRUE(data.loadData(EmptyTexts()));
    EXPECT_TRUE(data.stageData.empty());
    EXPECT_TRUE(data.achievementData.empty());
}

// A failed load is not all or nothing. The stage table is found and keeps its 2 rows although
// loadData returns false, and the other six tables give one error each, in loading order from
// BossData to HitAndKillData. These messages carry no line number, as there is no line to point
// to.
TEST(DataConfigLoad, AMissingResourceIsReportedAndLeavesItsTableEmpty) {
    tables_test::TableLog quiet;  // the small tables draw table-check warnings
    const engine::Resources resources(std::string(TARNWICK_TEST_DATA_DIR) + "/assets/tables-missing");
    DataConfig data;
    TableLog errors;
    EXPECT_FALSE(data.loadData(resources));
    EXPECT_EQ(data.stageData.size(), 2u);
    EXPECT_TRUE(data.gunData.empty());
    ASSERT_EQ(data.loadErrors.size(), 6u);
    EXPECT_EQ(data.loadErrors[0].Message(), "BossData: resource not found");
    EXPECT_EQ(data.loadErrors[5].Message(), "HitAndKillData: resource not found");
    EXPECT_EQ(errors.lines.size(), 6u);
}

// Each file in tables-bad holds good rows around bad ones: the bad lines are
// reported with their line numbers and skipped, the good ones are all kept.
TEST(DataConfigLoad, BadLinesAreReportedWithTheirLineAndSkipped) {
    tables_test::TableLog quiet;  // the small tables draw table-check warnings
    const engine::Resources resources(std::string(TARNWICK_TEST_DATA_DIR) + "/assets/tables-bad");
    DataConfig data;
    TableLog errors;
    EXPECT_FALSE(data.loadData(resources));

    std::vector<std::string> messages;
    for (const DataLoadError& e : data.loadErrors) messages.push_back(e.Message());
    EXPECT_THAT(messages,
                ElementsAre("Stage_Chance line 3: field 3 (bossID) is not a whole number: \"x\"",
                            "Stage_Chance line 4: has 8 fields, needs 9 (the last one is enemyTreasureBoxRate)",
                            "BossData line 3: has 3 fields, needs 4 (the last one is colorNum)",
                            "BossData line 4: field 2 (gunNum) is not a whole number: \"2.5\"",
                            "GunData line 3: has 10 fields, needs 14 (the last one is soundEffectsNum)",
                            "GunData line 4: field 9 (bulletSpeed) is not a whole number: \"fast\"",
                            "SkinUnlockData line 3: has 3 fields, needs 4 (the last one is unlockModeNum)",
                            "SkinUnlockData line 4: field 2 (unlockValue) is not a whole number: \"ten\"",
                            "GunUnlockData line 3: field 2 (unlockModeNum) is not a whole number: \"1x\"",
                            "GunUnlockData line 4: field 1 (unlockValue) is not a whole number: \"99999999999\"",
                            "AchievementData line 4: field 1 (value) is not a whole number: \"lots\"",
                            "AchievementData line 5: rank name \"Private\" is already on line 3",
                            "HitAndKillData line 3: field 3 is not a whole number: \"x\""));
    // The log has to match loadErrors exactly, in the same order and with nothing added, so each
    // error is logged once and with the same wording.
    EXPECT_EQ(errors.lines, messages);

    auto levels = [&] {
        std::vector<int> v;
        for (const StageData& s : data.stageData) v.push_back(s.level);
        return v;
    };
    EXPECT_THAT(levels(), ElementsAre(1, 4));
    ASSERT_EQ(data.bossData.size(), 2u);
    EXPECT_EQ(data.bossData[1].name, "Tiny Tom");
    ASSERT_EQ(data.gunData.size(), 2u);
    EXPECT_EQ(data.gunData[1].name, "Pump Shotgun");
    ASSERT_EQ(data.skinUnlockData.size(), 2u);
    EXPECT_EQ(data.skinUnlockData[1].name, "Cowboy");
    ASSERT_EQ(data.gunUnlockData.size(), 2u);
    EXPECT_EQ(data.gunUnlockData[1].unlockModeNum, 11);
    ASSERT_EQ(data.achievementData.size(), 3u);
    // Ranks are also found by position, and a rejected line takes up none, so Sergeant is at index
    // 2 right after the two ranks before it.
    EXPECT_EQ(data.achievementData.NameAt(2), "Sergeant");
    EXPECT_EQ(data.achievementData.Get("Private"), 30);  // the first one stays
    ASSERT_EQ(data.hitAndKillData.size(), 2u);
    EXPECT_EQ(data.hitAndKillData[1][0], 3);
}

// The name alone decides. An identical second line is harmless to the values but is still
// reported, and the first entry stays.
TEST(DataConfigLoad, ARepeatedRankNameIsAnErrorEvenWithTheSameValue) {
    tables_test::TableLog quiet;  // the small tables draw table-check warnings
    DataConfig::Texts t = EmptyTexts();
    t.achievement = A + "Recruit,0\nRecruit,0";
    DataConfig data;
    TableLog errors;
    EXPECT_FALSE(data.loadData(t));
    EXPECT_EQ(data.achievementData.size(), 1u);
    ASSERT_EQ(data.loadErrors.size(), 1u);
    EXPECT_EQ(data.loadErrors[0].line, 3);
}

TEST(DataConfigLoad, ControlCharactersAreEscapedInMessages) {
    tables_test::TableLog quiet;  // the small tables draw table-check warnings
    DataConfig::Texts t = EmptyTexts();
    t.gunUnlock = U + "1,0,1\r\n2,2\t5,1\r\n";
    DataConfig data;
    TableLog errors;
    EXPECT_FALSE(data.loadData(t));
    ASSERT_EQ(data.loadErrors.size(), 1u);
    // The message shows a backslash and a t in place of the real tab, so one error stays on one
    // readable line of the log.
    EXPECT_EQ(data.loadErrors[0].Message(),
              "GunUnlockData line 3: field 1 (unlockValue) is not a whole number: \"2\\t5\"");
}

// Every level reads the packaged tables again: the same bytes must tell of the
// same bad lines each time, give back the rows as read even when a caller has
// changed them since, and changed bytes must be read anew.
TEST(DataConfigLoad, ReadingTheSameTextsAgainSaysAndGivesTheSame) {
    std::vector<std::string> said;
    // Takes lines of every level and puts the level in front, so that a warning that came back as
    // an error would make the two loads differ. The full record is needed here because the table
    // checks must be repeated as well as the bad line.
    engine::ScopedLogSink sink([&said](engine::LogLevel level, std::string_view line) {
        said.push_back(std::to_string(static_cast<int>(level)) + " " + std::string(line));
    });
    DataConfig::Texts t = EmptyTexts();
    // Level 7 is good and level 8 has an unreadable maxExp, so the load gives one row and one
    // error.
    t.stage = std::string(tables_test::STAGE_HEADER) + "\n7,15,3,2,3,4,5,50,10\n8,x,3,2,3,4,5,50,10";
    DataConfig data;
    EXPECT_FALSE(data.loadData(t));
    // Taking the lines out with exchange also empties the record, so the next load's lines are
    // compared on their own.
    const std::vector<std::string> first = std::exchange(said, {});
    ASSERT_GT(first.size(), 1u);  // the bad line, and the table checks
    // Damages the loaded rows on purpose. If the second load skipped its work because the texts
    // are unchanged, the table would stay empty.
    data.stageData.clear();
    EXPECT_FALSE(data.loadData(t));
    EXPECT_EQ(std::exchange(said, {}), first);
    ASSERT_EQ(data.stageData.size(), 1u);
    EXPECT_EQ(data.stageData[0].maxExp, 15);
    // Still one error after two loads: the list is replaced, not extended.
    ASSERT_EQ(data.loadErrors.size(), 1u);

    // Same levels but new maxExp values, 16 in place of 15, and the bad field repaired. Seeing 16,
    // two rows and no errors proves that neither old rows nor old errors are given back for
    // changed text.
    t.stage = std::string(tables_test::STAGE_HEADER) + "\n7,16,3,2,3,4,5,50,10\n8,17,3,2,3,4,5,50,10";
    EXPECT_TRUE(data.loadData(t));
    ASSERT_EQ(data.stageData.size(), 2u);
    EXPECT_EQ(data.stageData[0].maxExp, 16);
    EXPECT_TRUE(data.loadErrors.empty());
}

}  // namespace
}  // namespace game
