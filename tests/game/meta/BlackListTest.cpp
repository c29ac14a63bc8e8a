#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "game/data/SaveKeys.h"
#include "game/meta/BlackListCtrl.h"
#include "game/meta/LuckdrawCtrl.h"
#include "tests/game/meta/MetaFixture.h"

namespace game::test {
namespace {

const std::string kView = "UINode/BlackListView/";

// The two fields for the next list are read only when progress is 1, so unfinished cases leave
// them at zero.
struct ListCase {
    const char* name;
    int level;
    float progress;
    std::vector<bool> eliminated;
    // After the draw that a complete list opens: the next list and what of it is eliminated.
    int nextList;
    float nextProgress;
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class BlackLists : public MetaTest, public ::testing::WithParamInterface<ListCase> {
protected:
    BlackListCtrl& List() { return *BlackListCtrl::Instance(); }
    std::string Entry(int k) { return kView + "UIG/Entry" + std::to_string(k) + "/"; }
};

// The first list on a fresh install, at the levels a player reaches it.
TEST_P(BlackLists, ProgressWithTheLevelsAndPayOutThroughTheDraw) {
    const ListCase& c = GetParam();
    ReloadAtLevel(c.level);
    Click("UINode/StartView/BlackListBtn");
    ASSERT_TRUE(Live(kView + "UIG"));
    EXPECT_EQ(Text(kView + "ListNameLabel"), "list no.1");
    // Entry k belongs to level k + 1 and is eliminated once that level is passed. At level 4,
    // levels 1 to 3 are done, which gives 3 / 5 = 0.6.
    EXPECT_FLOAT_EQ(List().GetProgressValue(), c.progress);
    for (int k = 0; k < BlackListCtrl::BOSS_LIST_LENGTH; ++k) {
        EXPECT_EQ(Live(Entry(k) + "eliminate"), c.eliminated[static_cast<std::size_t>(k)]) << "entry " << k;
        EXPECT_EQ(Text(Entry(k) + "levelLabel"), "level " + std::to_string(k + 1));
    }
    // An exact comparison works here because it tests the literal from the case table, not a
    // computed value.
    const bool complete = c.progress == 1.0f;
    auto* button = Object(kView + "rewardBtn")->GetComponent<engine::Button>();
    EXPECT_EQ(button->Enabled(), complete);
    EXPECT_FALSE(List().GetIsComplietReceive());
    if (!complete) return;

    Click(kView + "rewardBtn");
    LuckdrawCtrl& draw = *LuckdrawCtrl::Instance();
    ASSERT_TRUE(draw.IsOpen());
    // The list has already moved on when the first spin ends; no second spin is needed for it.
    ASSERT_TRUE(RunUntil([&] { return draw.STATE_LUCKDRAW == LuckdrawCtrl::STATE_Complet_First; }, 15));
    EXPECT_TRUE(List().GetIsComplietReceive());
    EXPECT_EQ(List().ListNum(), c.nextList);
    EXPECT_EQ(Text(kView + "ListNameLabel"), "list no." + std::to_string(c.nextList));
    EXPECT_FLOAT_EQ(List().GetProgressValue(), c.nextProgress);
    EXPECT_FALSE(button->Enabled());

    // Received: a reload does not offer the same list again, and its next visit works on it.
    Click("UINode/LuckdrawView/thankBtn");
    ReloadAtLevel(c.level);
    EXPECT_EQ(List().ListNum(), c.nextList);
    EXPECT_EQ(List().State(), BlackListCtrl::LISTSTATE_Not_Completed);
}

// A complete list still marked received when the game starts (the draw was
// played at level 6, then the game closed): the start screen's marks are the
// next list's, not the old one's red dot and full bar.
class BlackListStartUp : public MetaTest {
protected:
    BlackListCtrl& List() { return *BlackListCtrl::Instance(); }
};

TEST_F(BlackListStartUp, TheMarksAreThoseOfTheListMovedOnTo) {
    engine.Store().SetInt(SaveKeys::BLACK_LIST_NUM, 1);
    engine.Store().SetInt(SaveKeys::BLACK_LIST_STATE, BlackListCtrl::LISTSTATE_Receive);
    ReloadAtLevel(6);
    EXPECT_EQ(List().ListNum(), 2);
    EXPECT_FLOAT_EQ(List().GetProgressValue(), 0);
    EXPECT_FALSE(Live("UINode/StartView/BlackListBtn/redDot"));
    auto* fill = Object("UINode/StartView/BlackListBtn/Obg")->GetComponent<engine::Sprite>();
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0);
    EXPECT_FALSE(LuckdrawCtrl::Instance()->IsOpen()) << "the received list's draw is not offered again";
}

// At level 13 twelve levels are done. Lists 1 and 2 cover the first ten, so the claim goes
// straight on to list 3, where 2 of 5 entries are eliminated: 0.4.
INSTANTIATE_TEST_SUITE_P(BlackList, BlackLists,
                         ::testing::Values(ListCase{"Level1", 1, 0.0f, {false, false, false, false, false}, 0, 0},
                                           ListCase{"Level4", 4, 0.6f, {true, true, true, false, false}, 0, 0},
                                           ListCase{"Level6", 6, 1.0f, {true, true, true, true, true}, 2, 0.0f},
                                           ListCase{"Level13", 13, 1.0f, {true, true, true, true, true}, 3, 0.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
