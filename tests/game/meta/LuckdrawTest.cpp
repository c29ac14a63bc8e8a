/*
 * Checks which gun the lucky draw offers, where its two spins may stop and what they pay.
 * Ownership of the black-list guns is written to the save first, because the offer is picked from
 * those not yet owned. A draw then runs from CreateView to the end of the first spin, and only
 * from that state does SuccessSpinAgain start the second. Among the prizes won, 0 stands for the
 * gun and other values are coins.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/data/DataConfig.h"
#include "game/meta/Luckdraw.h"
#include "game/meta/LuckdrawCtrl.h"
#include "tests/game/meta/MetaFixture.h"

namespace game::test {
namespace {

constexpr int kFirstListGun = 10;  // guns 10 to 27 come with the black lists
constexpr int kLastListGun = 27;

class Luckdraws : public MetaTest {
protected:
    LuckdrawCtrl& Draw() { return *LuckdrawCtrl::Instance(); }
    // Every black-list gun owned but these.
    void LeaveUnowned(const std::set<int>& guns) {
        // Guns outside this range keep their state. A gun that is won becomes owned, so a test
        // that draws repeatedly calls this before each draw.
        for (int gun = kFirstListGun; gun <= kLastListGun; ++gun) {
            Save().SetGunGoodsAData(gun, guns.count(gun) ? DataConfig::NO_HAVE : DataConfig::HAVE);
        }
    }
    bool WaitFor(int state) {
        return RunUntil([&] { return Draw().STATE_LUCKDRAW == state; }, 15);
    }
    // One draw with both spins; the prizes won, in order.
    std::vector<int> DrawTwice() {
        Draw().CreateView();
        // GoogleTest allows ASSERT only in functions returning void, so a spin that does not
        // finish is noted here and the helper carries on.
        EXPECT_TRUE(WaitFor(LuckdrawCtrl::STATE_Complet_First));
        Draw().SuccessSpinAgain();
        EXPECT_TRUE(WaitFor(LuckdrawCtrl::STATE_Complet_Second));
        // Copied while the view is still open, so the result does not depend on what closing it
        // does to the draw.
        std::vector<int> won = Draw().Won();
        Draw().CloseView();
        DismissTipBoxes();
        Frame();
        return won;
    }
};

TEST_F(Luckdraws, TheOnlyUnownedListGunIsOfferedAndOfSeveralNeverTheLast) {
    LeaveUnowned({15});
    for (int i = 0; i < 20; ++i) {
        Draw().RefreshPrize();
        ASSERT_EQ(Draw().prizeGunID, 15);
        ASSERT_GE(Draw().gunNum, 0);
        ASSERT_LE(Draw().gunNum, 2) << "the last slot never holds the gun";
    }
    LeaveUnowned({12, 15, 20});
    std::set<int> offered;
    // Many rounds are needed because the pick is random: both 12 and 15 have to turn up, while 20,
    // the last of the unowned, must not.
    for (int i = 0; i < 100; ++i) {
        Draw().RefreshPrize();
        offered.insert(Draw().prizeGunID);
    }
    EXPECT_EQ(offered, (std::set<int>{12, 15}));

    LeaveUnowned({});
    Draw().RefreshPrize();
    // With every list gun owned there is no slot for a gun, shown as -1, and all four places hold
    // coins.
    EXPECT_EQ(Draw().gunNum, -1);
    EXPECT_EQ(Draw().prizeList, (std::vector<int>{100, 75, 25, 50}));
}

// Away from level 6 the first spin never stops on the gun; at level 6 it always does.
// The second spin never stops where the first did.
TEST_F(Luckdraws, TheSecondSpinWinsTheGunOnlyIfTheFirstDidNot) {
    struct Case {
        int level;
        bool firstIsGun;
    };
    for (const Case c : {Case{2, false}, Case{6, true}}) {
        ReloadAtLevel(c.level);
        for (int i = 0; i < 8; ++i) {
            // With 12 and 15 unowned the last is held back, so 12 is on offer in every round.
            LeaveUnowned({12, 15});
            const int coins = Run().CoinNum();
            const std::vector<int> won = DrawTwice();
            ASSERT_EQ(won.size(), 2u);
            EXPECT_EQ(won[0] == 0, c.firstIsGun) << "level " << c.level;
            if (won[0] == 0) {
                EXPECT_NE(won[1], 0);
                // A gun won is equipped at once, not just owned. Ids start at 1, hence the index
                // one lower.
                EXPECT_EQ(Save().GunGoodsAData()[static_cast<std::size_t>(Draw().prizeGunID - 1)], DataConfig::USE);
            }
            int paid = 0;
            for (int prize : won) paid += prize;
            // The gun counts as 0 in the sum, so the same check holds for two coin prizes and for
            // a gun with one coin prize.
            EXPECT_EQ(Run().CoinNum(), coins + paid);
            EXPECT_NE(Draw().Stops()[0], Draw().Stops()[1]);
        }
    }
}

TEST_F(Luckdraws, OneDrawAtATimeAndNoThirdSpin) {
    QuickAds();
    Draw().CreateView();
    Draw().CreateView();  // the start screen asking again while it is open
    int views = 0;
    // Counts the views by name because an open state alone would not reveal a second view on top
    // of the first.
    for (int i = 0; i < Run().UINode->ChildCount(); ++i) views += Run().UINode->Child(i)->Name() == "LuckdrawView";
    EXPECT_EQ(views, 1);

    // A second spin is earned only from the first spin's end.
    Draw().SuccessSpinAgain();
    EXPECT_EQ(Draw().STATE_LUCKDRAW, LuckdrawCtrl::STATE_Start_First);
    ASSERT_TRUE(WaitFor(LuckdrawCtrl::STATE_Complet_First));
    ASSERT_TRUE(Live("UINode/LuckdrawView/spinAgainBtn"));
    EXPECT_FALSE(Live("UINode/LuckdrawView/okBtn"));

    // Left early, the video gives nothing.
    Click("UINode/LuckdrawView/spinAgainBtn");
    Video(false);
    EXPECT_EQ(Draw().STATE_LUCKDRAW, LuckdrawCtrl::STATE_Complet_First);

    Click("UINode/LuckdrawView/spinAgainBtn");
    Video(true);
    EXPECT_EQ(Draw().STATE_LUCKDRAW, LuckdrawCtrl::STATE_Start_Second);
    EXPECT_FALSE(Live("UINode/LuckdrawView/spinAgainBtn")) << "no further video during the second spin";
    EXPECT_FALSE(Live("UINode/LuckdrawView/thankBtn"));
    // Calls the reward handler directly while the second spin is turning; the stops counted below
    // show that it adds no spin.
    Object("UINode/LuckdrawView")->GetComponent<Luckdraw>()->Success();  // a late second reward
    ASSERT_TRUE(WaitFor(LuckdrawCtrl::STATE_Complet_Second));
    EXPECT_EQ(Draw().Stops().size(), 2u);

    Draw().SuccessSpinAgain();
    // Gives a third spin, had one been started, time to show up in the state or in the number of
    // stops.
    RunFor(6);
    EXPECT_EQ(Draw().STATE_LUCKDRAW, LuckdrawCtrl::STATE_Complet_Second);
    EXPECT_EQ(Draw().Stops().size(), 2u);
    Click("UINode/LuckdrawView/okBtn");
    EXPECT_FALSE(Draw().IsOpen());
}

}  // namespace
}  // namespace game::test
