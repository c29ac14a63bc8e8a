// A video reward that comes in when the day's spins are gone (a second
// callback of the same video, or one that arrives late) must not spin.
#include <gtest/gtest.h>

#include "game/meta/TurntableCtrl.h"
#include "tests/game/meta/MetaFixture.h"

namespace game::test {
namespace {

class TurntableLateReward : public MetaTest {
protected:
    TurntableCtrl& Wheel() { return *engine.FindObjectOfType<TurntableCtrl>(); }
};

TEST_F(TurntableLateReward, ARewardWithNoSpinLeftPaysNothing) {
    Save().SetTurntableFreeNum(1);
    Click("UINode/StartView/BtnA/TurntableBtn");
    Wheel().RewardSuccess();
    ASSERT_TRUE(RunUntil([&] { return !Wheel().IsTurntableRun(); }, 3));
    DismissTipBoxes();
    Frame();
    ASSERT_EQ(Save().TurntableFreeNum(), 0);
    const int coins = Run().CoinNum();

    Wheel().RewardSuccess();
    EXPECT_FALSE(Wheel().IsTurntableRun());
    EXPECT_EQ(Run().CoinNum(), coins);
    EXPECT_EQ(Save().TurntableFreeNum(), 0);
    EXPECT_EQ(Text("UINode/TurntableCtrl/TurntableView/TriesLimitLabel"), "(0/3)");
    RunFor(1.5);
    EXPECT_FALSE(Live("UINode/TipBoxView")) << "a prize shown for a spin that never was";
}

}  // namespace
}  // namespace game::test
