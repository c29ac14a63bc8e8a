#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/ProgressBar.h"
#include "game/combat/Boss.h"
#include "game/data/DataConfig.h"
#include "game/data/SaveKeys.h"
#include "tests/game/PlayFixture.h"

namespace game::test {
namespace {

class BossFight : public PlayTest {
protected:
    Boss* TheBoss() { return Run().boss.Get(); }

    // A run whose experience bar is already full: the opening resolution brings
    // the boss at once, at score 0 (so its return fire always misses).
    Boss& StartWithBoss() {
        Run().exp = Run().maxExp;
        ClickStart();
        EXPECT_NE(TheBoss(), nullptr);
        EXPECT_TRUE(RunUntil([this] { return Gun().IsAiming() && TheBoss()->isGunCollection; }));
        RunFor(0.5);  // the landing, the dust and the panel's fill are over
        return *TheBoss();
    }

    engine::GameObject& Bullet() { return engine.CreateObject("bullet"); }

    double LevelAt() { return engine.Store().GetInt(SaveKeys::LEVEL, 1); }
};

TEST_F(BossFight, TheHitThatFillsTheBarBringsTheBossInThatResolutionAndNoEnemyAfterIt) {
    ClickStart();
    ASSERT_TRUE(WaitForAim());
    Run().exp = Run().maxExp - 3;
    const int enemies = Run().enemyNum;
    ASSERT_TRUE(TapAtHead());
    ASSERT_TRUE(RunUntil([this] { return TheBoss() != nullptr; }, 3));
    EXPECT_FLOAT_EQ(Run().exp, Run().maxExp);
    EXPECT_EQ(Run().enemy.Get(), nullptr);
    EXPECT_EQ(Run().enemyNum, enemies);
    EXPECT_EQ(TheBoss()->hp, Run().bossHp);
    EXPECT_EQ(TheBoss()->maxHp, Run().bossHp);
    EXPECT_EQ(TheBoss()->bossID, Run().bossID);

    // The boss lands on the flight above and hits keep it the only opponent.
    ASSERT_TRUE(RunUntil([this] { return Gun().IsAiming() && TheBoss()->isGunCollection; }));
    EXPECT_NEAR(TheBoss()->gameObject().LocalPosition().y,
                (Run().Flight(Run().currentStepsNum)->LocalPosition() +
                 Run().Flight(Run().currentStepsNum)->Child(0)->LocalPosition())
                    .y,
                0.5);
    TheBoss()->initHp(100);
    ASSERT_TRUE(TapAtHead());
    ASSERT_TRUE(RunUntil([this] { return Gun().IsAiming() && TheBoss()->isGunCollection; }));
    EXPECT_LT(TheBoss()->hp, 100);
    EXPECT_EQ(Run().enemyNum, enemies);
    EXPECT_EQ(Run().enemy.Get(), nullptr);
}

TEST_F(BossFight, TenHitPointsFallToThreeBodyHitsAndAHeadHitOfDamageThree) {
    Boss& boss = StartWithBoss();
    boss.initHp(10);
    Gun().SetDamage(3);
    auto* bar = boss.bossHPBar ? boss.bossHPBar->GetComponent<engine::ProgressBar>() : nullptr;
    ASSERT_NE(bar, nullptr);
    for (int left : {7, 4, 1}) {
        boss.HitBody(Bullet());
        EXPECT_EQ(boss.hp, left);
        EXPECT_FALSE(boss.isDie);
        EXPECT_FLOAT_EQ(bar->Value(), left / 10.0f);
    }
    const int kills = Run().KillNum();
    const int heads = Run().ShootHeadNum();
    const int nowHeads = Run().ShootHeadNowNum();
    boss.HitHead(Bullet());
    EXPECT_EQ(boss.hp, -5);
    EXPECT_TRUE(boss.isDie);
    EXPECT_TRUE(Run().IsGameOver());
    EXPECT_EQ(boss.beHitNum, 4);
    EXPECT_EQ(Run().KillNum(), kills + 1);
    EXPECT_EQ(Run().ShootHeadNum(), heads + 1);
    // The headshot label and the "now" count wait for the next climb.
    EXPECT_TRUE(boss.IsHitHead());
    EXPECT_EQ(Run().ShootHeadNowNum(), nowHeads);

    // A second bullet of the same tap still bleeds and counts but does not die twice.
    boss.HitHead(Bullet());
    EXPECT_EQ(Run().KillNum(), kills + 1);
    EXPECT_EQ(Run().ShootHeadNum(), heads + 2);
    EXPECT_EQ(boss.beHitNum, 5);
}

// The bar empty is death: a body hit that leaves exactly 0 hit points kills.
TEST_F(BossFight, ABodyHitThatLeavesExactlyNothingKills) {
    Boss& boss = StartWithBoss();
    boss.initHp(6);
    Gun().SetDamage(3);
    const int kills = Run().KillNum();
    boss.HitBody(Bullet());
    EXPECT_EQ(boss.hp, 3);
    EXPECT_FALSE(boss.isDie);
    boss.HitBody(Bullet());
    EXPECT_EQ(boss.hp, 0);
    EXPECT_TRUE(boss.isDie);
    EXPECT_TRUE(Run().IsGameOver());
    EXPECT_EQ(Run().KillNum(), kills + 1);
}

TEST_F(BossFight, AMissedReturnShotHandsTheTurnBackAtOneSecondAndAgainAtOnePointSix) {
    Boss& boss = StartWithBoss();
    ASSERT_EQ(Run().Score(), 0);  // aiming rate 0: the boss misses
    ASSERT_TRUE(TapWide());
    ASSERT_TRUE(RunUntil([&] { return !boss.isGunCollection; }, 3));
    const double fired = Now() - dt;  // the resolution ran in the frame before
    EXPECT_FALSE(Gun().IsAiming());
    RunFor(fired + 1 - dt - Now());
    EXPECT_FALSE(Gun().IsAiming());
    RunFor(2 * dt);
    EXPECT_TRUE(Gun().IsAiming());
    EXPECT_FALSE(boss.isGunCollection);  // its gun is still up: taps do nothing yet
    RunFor(fired + 1.6 - 2 * dt - Now());
    EXPECT_GT(Gun().CurrentElevation(), 5);
    RunFor(3 * dt);
    EXPECT_TRUE(boss.isGunCollection);
    EXPECT_LT(Gun().CurrentElevation(), 5);  // the swing started over from level
    EXPECT_FALSE(Gun().IsHitJump());
}

TEST_F(BossFight, AHitMovesTheBossUpAFlightAndTurnsIt) {
    Boss& boss = StartWithBoss();
    boss.initHp(100);
    const float facing = boss.Facing();
    const float y = boss.gameObject().LocalPosition().y;
    ASSERT_TRUE(TapAtHead());
    ASSERT_TRUE(RunUntil([&] { return Gun().IsAiming() && boss.isGunCollection; }));
    RunFor(0.5);
    EXPECT_EQ(boss.Facing(), -facing);
    const engine::GameObject* flight = Run().Flight(Run().currentStepsNum);
    EXPECT_NEAR(boss.gameObject().LocalPosition().y, (flight->LocalPosition() + flight->Child(0)->LocalPosition()).y,
                0.5);
    EXPECT_GT(boss.gameObject().LocalPosition().y, y);
    EXPECT_EQ(TheBoss(), &boss);
}

TEST_F(BossFight, KillingTheBossWalksOffToTheNextLevel) {
    Boss& boss = StartWithBoss();
    boss.initHp(1);
    Run().SetBoxNum(DataConfig::BOX_MAX);  // no box this level, so nothing holds the walk-off
    const engine::ObjectId before = Run().Id();
    ASSERT_TRUE(TapAtHead());
    ASSERT_TRUE(RunUntil([&] { return boss.isDie; }, 3));
    EXPECT_TRUE(Run().IsGameOver());
    ASSERT_TRUE(RunUntil([&] { return LevelAt() == 2; }, 6));
    ASSERT_TRUE(RunUntil([&] { return GameController::_instance && Run().Id() != before; }, 2));
    Frame();
    EXPECT_EQ(Run().Level(), 2);
    EXPECT_EQ(Run().boss.Get(), nullptr);
    EXPECT_FALSE(Run().IsGameOver());
}

TEST_F(BossFight, ABoxFallingFromTheDeadBossHoldsTheLevelUntilItsPopUpCloses) {
    Boss& boss = StartWithBoss();
    boss.initHp(1);
    boss.isFallDownTreasureBoxNow = true;  // as its box drop at the death does
    ASSERT_TRUE(TapAtHead());
    ASSERT_TRUE(RunUntil([&] { return boss.isDie; }, 3));
    RunFor(6);
    EXPECT_EQ(LevelAt(), 1);
    EXPECT_FALSE(Gun().IsAiming());
    Run().NextLevelGame();  // what closing the pop-up does
    EXPECT_EQ(LevelAt(), 2);
}

}  // namespace
}  // namespace game::test
