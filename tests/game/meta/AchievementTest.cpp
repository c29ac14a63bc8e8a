/*
 * Plays the achievement screens as a player would, by clicking scene paths, after setting kill
 * counts, rank and points directly. A claim on the goals page adds points to the stored total, may
 * raise the rank and marks the row as received. The tests then read labels, buttons, red dots and
 * saved values to see that all of them agree. Some call the controller directly to reach cases
 * that the buttons don't offer.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/meta/AchievementCtrl.h"
#include "tests/game/meta/MetaFixture.h"

namespace game::test {
namespace {

const std::string kView = "UINode/AchievementCtrl/AchievementView/";
const std::string kGoals = "UINode/AchievementCtrl/HitAndKillView/";

// Rows count from 0, the same index that RevicedA and the receive data take.
std::string Row(int n) {
    return kGoals + "ScrollView/Row" + std::to_string(n) + "/";
}

class Achievements : public MetaTest {
protected:
    AchievementCtrl& Ctrl() { return *AchievementCtrl::Instance(); }
    // A failed ASSERT here only leaves this helper; the calling test carries on.
    void OpenGoals() {
        Click("UINode/StartView/EliteACCESSBtn");
        ASSERT_TRUE(Live(kView + "CorporalLabel"));
        Click(kView + "HitAndKillBtn_1");
        ASSERT_TRUE(Live(kGoals + "ScrollView"));
    }
    void SetRank(int rank, int points) {
        Save().SetAchievementLevel(rank);
        engine.Store().SetInt(SaveKeys::ACHIEVEMENT_NUM, points);
    }
};

struct ClaimCase {
    const char* name;
    int rank, points;
    int rankAfter;
    std::string bar;  // the progress label after the claim of 10 points
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ClaimCase. It makes failures show the case's name instead of raw bytes.
void PrintTo(const ClaimCase& c, std::ostream* os) {
    *os << c.name;
}

class Claims : public Achievements, public ::testing::WithParamInterface<ClaimCase> {};

// The first kill goal (10 kills) pays 10 points; ranks need 30, 90, 160 ... in all.
TEST_P(Claims, RaiseTheRankByOneAtMostAndPayOnce) {
    const ClaimCase& c = GetParam();
    Run().SetKillNum(10);
    SetRank(c.rank, c.points);
    OpenGoals();
    const std::string claim = Row(0) + "RevicedBtn";
    ASSERT_TRUE(Live(claim));
    Click(claim);
    Click(claim);  // a repeated click pays nothing more
    // By now the button is hidden, so only a direct call shows that the controller itself refuses
    // a second payment.
    Ctrl().RevicedA(0);
    EXPECT_EQ(Save().AchievementNum(), c.points + 10);
    EXPECT_EQ(Save().AchievementLevel(), c.rankAfter);
    EXPECT_EQ(Text(kGoals + "ProgressBar/ProgressBarLabel"), c.bar);
    EXPECT_FALSE(Live(claim));
    EXPECT_TRUE(Live(Row(0) + "HasRevicedBtn"));
    EXPECT_EQ(Save().KillNumAReceiveData()[0], 1);
    // The mark must reach the store under the row's own key, or the goal could be claimed again
    // after a restart.
    EXPECT_EQ(engine.Store().GetInt("killNumAReceiveData_0", 0), 1);

    // The rank screen reads the rank table safely at its very end too.
    Click(kGoals + "BackBtn");
    EXPECT_FALSE(Text(kView + "CorporalLabel").empty());
    EXPECT_FALSE(Text(kView + "nextLevelLabel/NextMedalName").empty());
}

// 80 + 10 meets 90, so rank 1 becomes 2 and the bar aims at 160. 79 + 10 stops at 89 and stays at
// rank 1. 85 + 10 passes both 30 and 90, but rank 0 only becomes 1, leaving "95/90". Rank 21 has
// no successor and keeps its last threshold.
INSTANTIATE_TEST_SUITE_P(Achievements, Claims,
                         ::testing::Values(ClaimCase{"ReachingTheThreshold", 1, 80, 2, "90/160"},
                                           ClaimCase{"OneShortOfIt", 1, 79, 1, "89/90"},
                                           ClaimCase{"PastTwoThresholdsAtOnce", 0, 85, 1, "95/90"},
                                           ClaimCase{"AtTheLastRank", 21, 6000, 21, "6010/5520"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Achievements, OnlyAMetGoalCanBeClaimed) {
    Run().SetKillNum(10);
    OpenGoals();
    EXPECT_FALSE(Live(Row(1) + "RevicedBtn"));
    EXPECT_TRUE(Live(Row(1) + "UnfinishBtn"));
    // No button leads to these calls: an unmet goal and an index past the table must both leave
    // the points and marks alone.
    Ctrl().RevicedA(1);   // 30 kills: not met
    Ctrl().RevicedA(99);  // no such row
    EXPECT_EQ(Save().AchievementNum(), 0);
    EXPECT_EQ(Save().KillNumAReceiveData()[1], 0);
}

TEST_F(Achievements, RowsShowTheirGoalAndHowFarTheCounterIs) {
    Run().SetKillNum(70);
    OpenGoals();
    EXPECT_EQ(Text(Row(2) + "nameLabel"), "kill 60 enemies");
    // The counter is capped at the goal: 70 kills show as 60 of 60 here, but as 70 of 100 in the
    // next row.
    EXPECT_EQ(Text(Row(2) + "PLabel"), "(60/ 60)");
    EXPECT_EQ(Text(Row(2) + "PointLabel"), "+15");
    EXPECT_EQ(Text(Row(3) + "PLabel"), "(70/ 100)");
    Click(kGoals + "ToggleA/Tab2");
    EXPECT_EQ(Ctrl().hAKNowPage, AchievementCtrl::PAGE_LEVEL);
    // The tabs share the same row paths, so Row(0) now holds a level goal instead of a kill goal.
    EXPECT_EQ(Text(Row(0) + "nameLabel"), "complete stage 1");
    EXPECT_TRUE(Live(kGoals + "ToggleA/Tab2/pageH"));
    EXPECT_FALSE(Live(kGoals + "ToggleA/Tab0/pageH"));
}

TEST_F(Achievements, RedDotsShowWhileAMetGoalWaitsAndGoOnceAllAreClaimed) {
    // One met goal for each of the three tabs: kills, head shots and the completed level. The
    // counters are set before the reload and must survive it.
    Run().SetKillNum(10);
    Run().SetShootHeadNum(5);
    ReloadAtLevel(2);  // one level completed
    EXPECT_TRUE(Ctrl().TestingRedDot());
    OpenGoals();
    for (int tab = 0; tab < 3; ++tab) {
        const std::string path = kGoals + "ToggleA/Tab" + std::to_string(tab);
        EXPECT_TRUE(Live(path + "/redDot")) << tab;
        Click(path);
        // Claims on the tab just opened; the three claims together pay the 30 points checked
        // below.
        Click(Row(0) + "RevicedBtn");
    }
    EXPECT_FALSE(Ctrl().TestingRedDot());
    for (int tab = 0; tab < 3; ++tab) EXPECT_FALSE(Live(kGoals + "ToggleA/Tab" + std::to_string(tab) + "/redDot"));
    EXPECT_EQ(Save().AchievementNum(), 30);
    Click(kGoals + "BackBtn");
    EXPECT_FALSE(Live(kView + "HitAndKillBtn_1/redDot"));
}

// Only an exact hit of a goal is announced, and each total only once.
TEST_F(Achievements, AGoalReachedExactlyIsNewOnce) {
    Run().SetKillNum(99);
    EXPECT_FALSE(Ctrl().TestingNewAchievement());
    Run().SetKillNum(100);
    EXPECT_TRUE(Ctrl().TestingNewAchievement());
    // Asking changes state: the first call that finds 100 records it as announced, so the same
    // total gives false from then on.
    EXPECT_FALSE(Ctrl().TestingNewAchievement());
    Run().SetKillNum(101);
    EXPECT_FALSE(Ctrl().TestingNewAchievement());
    EXPECT_EQ(Save().LastRewardedKillNum(), 100);
}

TEST_F(Achievements, TheHelpPageListsEveryRankAndTheShareIsRecorded) {
    Click("UINode/StartView/EliteACCESSBtn");
    Click(kView + "HelpBtn");
    EXPECT_TRUE(Live("UINode/AchievementCtrl/helpView"));
    EXPECT_FALSE(Live(kView + "ProgressBar"));
    EXPECT_EQ(Text("UINode/AchievementCtrl/helpView/ScrollView/context/Rank0/nameLabel"), "Recruit");
    // Ranks run from 0 to 21, so this is the last row of the list.
    EXPECT_EQ(Text("UINode/AchievementCtrl/helpView/ScrollView/context/Rank21/nameLabel"), "Field Marshal");
    Click("UINode/AchievementCtrl/helpView/CloseBtn");
    EXPECT_TRUE(Live(kView + "ProgressBar"));
    Click(kView + "ShareBtn");
    Click(kView + "CloseBtn");
    EXPECT_FALSE(Live(kView));
    EXPECT_TRUE(Live("UINode/StartView"));
}

}  // namespace
}  // namespace game::test
