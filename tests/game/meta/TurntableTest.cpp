/*
 * Checks the prize wheel: what a spin pays, how the daily spins are used up and when they come
 * back. One test starts spins directly through the reward callback, so that many can run without
 * videos; another goes through the button and a quick local ad. The coins are credited as the
 * wheel starts to turn, and the prize box follows when it stops. The number of free spins lives in
 * the save, which the tests set before they open the wheel or reload the scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/data/DataConfig.h"
#include "game/meta/TurntableCtrl.h"
#include "tests/game/meta/MetaFixture.h"

namespace game::test {
namespace {

constexpr const char* kWheelBtn = "UINode/StartView/BtnA/TurntableBtn";
constexpr const char* kSpinBtn = "UINode/TurntableCtrl/TurntableView/SpinBtn";
constexpr const char* kSpins = "UINode/TurntableCtrl/TurntableView/TriesLimitLabel";

class Turntables : public MetaTest {
protected:
    // Looked up on every call, so no pointer to a wheel of an earlier scene is kept across a
    // reload. The scene must hold a wheel, as the result is dereferenced unchecked.
    TurntableCtrl& Wheel() { return *engine.FindObjectOfType<TurntableCtrl>(); }
    float Angle() { return Wheel().turntable->LocalRotation(); }
};

// Each spin pays 20, 30, 100, 80 or 40, the coins at once; 50 never comes.
TEST_F(Turntables, SpinsPayTheSegmentTheWheelStopsOnAndNeverFifty) {
    Click(kWheelBtn);
    std::map<int, int> paid;
    for (int spin = 0; spin < 60; ++spin) {
        // Filled up again before each spin, or the daily limit would end the series long before
        // 60.
        Save().SetTurntableFreeNum(3);
        const int coins = Run().CoinNum();
        Wheel().SuccessFree();
        const int amount = Run().CoinNum() - coins;
        EXPECT_EQ(amount, Wheel().LastAmount()) << "credited when the spin starts";
        EXPECT_TRUE(Wheel().IsTurntableRun());
        Wheel().SuccessFree();  // no second spin while it turns
        EXPECT_EQ(Run().CoinNum(), coins + amount);
        ASSERT_TRUE(RunUntil([&] { return !Wheel().IsTurntableRun(); }, 3));
        // Segment n rests under the pointer at 30 + 60 n degrees.
        const float rest = std::fmod(Angle() - 30 - 60.0f * static_cast<float>(Wheel().LastSegment()) + 3600, 360);
        // The angle wraps around, so a rest of 359.995 is as close to the mark as 0.005; the
        // smaller distance of the two sides is compared. Adding 3600 above keeps fmod away from
        // negative values for moderate angles.
        EXPECT_NEAR(std::min(rest, 360 - rest), 0, 0.01) << "segment " << Wheel().LastSegment();
        EXPECT_TRUE(Live("UINode/TipBoxView/okBtn"));
        EXPECT_EQ(Text("UINode/TipBoxView/coinLabel"), "+" + std::to_string(amount));
        DismissTipBoxes();
        ++paid[amount];
    }
    // count() looks without adding a key, unlike the paid[amount] below, which reads 0 for an
    // amount that never came.
    EXPECT_EQ(paid.count(50), 0u);
    for (int amount : {20, 30, 100, 80, 40}) EXPECT_GT(paid[amount], 0) << amount;
}

TEST_F(Turntables, TheLastSpinOfTheDayHidesTheButtonAndAnUnfinishedVideoUsesNone) {
    QuickAds();
    Save().SetTurntableFreeNum(1);
    Click(kWheelBtn);
    EXPECT_EQ(Text(kSpins), "(1/3)");
    EXPECT_FALSE(Live("UINode/GameView"));

    const int coins = Run().CoinNum();
    Click(kSpinBtn);
    // Closing the video early leaves the single spin in place, so the same button can be tried
    // again.
    Video(false);
    EXPECT_EQ(Save().TurntableFreeNum(), 1);
    EXPECT_EQ(Run().CoinNum(), coins);

    Click(kSpinBtn);
    Video(true);
    EXPECT_EQ(Save().TurntableFreeNum(), 0);
    EXPECT_EQ(Text(kSpins), "(0/3)");
    EXPECT_GT(Run().CoinNum(), coins);
    // Asks for the button's own flag, because Live would also be false if just a parent were
    // hidden.
    EXPECT_FALSE(Object(kWheelBtn)->ActiveSelf());
    // Time for the wheel to stop and show its prize box, which is then cleared away before the
    // next click.
    RunFor(1.5);
    DismissTipBoxes();
    Frame();

    const int after = Run().CoinNum();
    Click(kSpinBtn);
    Frame();
    EXPECT_FALSE(Live("UINode/AdScreen")) << "no video without spins";
    EXPECT_EQ(Run().CoinNum(), after);

    Click("UINode/TurntableCtrl/TurntableView/CloseBtn");
    EXPECT_FALSE(Live("UINode/TurntableCtrl/TurntableView"));
    EXPECT_TRUE(Live("UINode/GameView"));
}

TEST_F(Turntables, ANewPlayDayBringsThreeSpinsBack) {
    Save().SetTurntableFreeNum(0);
    ReloadAtLevel(1);
    EXPECT_EQ(Save().TurntableFreeNum(), 0) << "the same day";
    EXPECT_FALSE(Object(kWheelBtn)->ActiveSelf());
    // Moving the saved day back by one makes the next load see a new day. The reload before it
    // shows that loading alone brings no spins back.
    engine.Store().SetInt(SaveKeys::LAST_DAY, engine.Store().GetInt(SaveKeys::LAST_DAY, 0) - 1);
    ReloadAtLevel(1);
    EXPECT_EQ(Save().TurntableFreeNum(), DataConfig::TURNTABLE_FREE_NUM);
    EXPECT_TRUE(Live(kWheelBtn));
    Click(kWheelBtn);
    EXPECT_EQ(Text(kSpins), "(3/3)");
}

}  // namespace
}  // namespace game::test
