#include <gtest/gtest.h>

#include "game/data/DataConfig.h"
#include "game/meta/HelmetCtrl.h"
#include "tests/game/meta/MetaFixture.h"

namespace game::test {
namespace {

constexpr const char* kHelmetBtn = "UINode/GameView/HelmetBtn";

class Helmets : public MetaTest {
protected:
    HelmetCtrl& Ctrl() { return *HelmetCtrl::_instance; }
    int Filled() {
        int filled = 0;
        engine::GameObject* slots = Ctrl().helmetA.Get();
        for (int k = 0; slots && k < slots->ChildCount(); ++k) filled += slots->Child(k)->Find("HelmetH")->ActiveSelf();
        return filled;
    }
};

// The button follows the count while the run's free helmet has not been taken.
TEST_F(Helmets, TheButtonShowsFromTwoHelmetsDownUntilTheFreeHelmetIsTaken) {
    Gun().SetPlayerHelmetNum(3);
    ClickStart();
    EXPECT_FALSE(Live(kHelmetBtn)) << "a run started with 3 helmets";
    EXPECT_TRUE(Live("UINode/GameView/HelmetBar"));
    EXPECT_EQ(Filled(), 3);

    Gun().SetPlayerHelmetNum(2);
    EXPECT_TRUE(Live(kHelmetBtn));
    EXPECT_EQ(Filled(), 2);

    // The button opens the free offer; its video's reward is the free helmet.
    Click(kHelmetBtn);
    ASSERT_TRUE(Live("UINode/TipBoxView/freeBtn"));
    Ctrl().SuccessFreeHelmet();
    Frame();
    EXPECT_EQ(Gun().PlayerHelmetNum(), 3);
    EXPECT_FALSE(Live(kHelmetBtn));
    EXPECT_TRUE(Save().IsGainHelmetBtnOfInnings());
    EXPECT_EQ(Save().GainHelmetNumOfInnings(), 1);
    // The offer closed; the announcement is what is left open.
    EXPECT_FALSE(Live("UINode/TipBoxView/freeBtn"));
    EXPECT_TRUE(Live("UINode/TipBoxView/okBtn"));

    // Taken: losing helmets no longer brings the button back in this run.
    Gun().SetPlayerHelmetNum(1);
    EXPECT_FALSE(Live(kHelmetBtn));
    EXPECT_EQ(Filled(), 1);
}

TEST_F(Helmets, TheFreeHelmetAtThreeStaysThreeButMarksTheRun) {
    Gun().SetPlayerHelmetNum(3);
    ClickStart();
    Ctrl().SuccessFreeHelmet();
    EXPECT_EQ(Gun().PlayerHelmetNum(), 3);
    EXPECT_TRUE(Save().IsGainHelmetBtnOfInnings());
}

// From the third helmet gained in a run, treasure boxes hold guns only.
TEST_F(Helmets, ThreeHelmetsGainedMakeEveryLaterBoxAGunBox) {
    ClickStart();
    Ctrl().SuccessFreeHelmet();
    Ctrl().ShowADGetHelmet();
    EXPECT_EQ(Save().GainHelmetNumOfInnings(), 2);
    bool helmetBoxBefore = false;
    for (int i = 0; i < 200; ++i)
        helmetBoxBefore |= DataConfig::RandomBox(Save().GainHelmetNumOfInnings(), engine.Rng()) != DataConfig::BOX_GUN;
    EXPECT_TRUE(helmetBoxBefore);

    Ctrl().ShowADGetHelmet();
    ASSERT_EQ(Save().GainHelmetNumOfInnings(), 3);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(DataConfig::RandomBox(Save().GainHelmetNumOfInnings(), engine.Rng()), DataConfig::BOX_GUN);
    }
    // The next run starts counting again.
    Run().CleanOfInningsData();
    EXPECT_EQ(Save().GainHelmetNumOfInnings(), 0);
    EXPECT_FALSE(Save().IsGainHelmetBtnOfInnings());
}

}  // namespace
}  // namespace game::test
