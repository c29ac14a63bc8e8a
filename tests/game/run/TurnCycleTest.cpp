#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/combat/Enemy.h"
#include "game/combat/GunController.h"
#include "game/data/GameSave.h"
#include "game/data/SaveKeys.h"
#include "game/run/GameController.h"
#include "game/run/Map.h"
#include "game/run/MyFollowTarget.h"
#include "tests/game/PlayFixture.h"

namespace game::test {
namespace {

class TurnCycle : public PlayTest {
protected:
    // Seconds from `since` (a frame's game time) until the frame in which `done` holds.
    double TimeUntil(double since, const std::function<bool()>& done, double limit = 10) {
        EXPECT_TRUE(RunUntil(done, limit));
        return Now() - since;
    }
    float Facing() { return Gun().player->LocalScale().x; }
    int Fires() { return Save().FiresNumOfInnings(); }
    float FlightTime() { return 1000.0f / static_cast<float>(Gun().gunData.bulletSpeed); }
};

// One frame of slack either way: tweens and calls land on frame boundaries.
constexpr double kSlack = 1.5 / 60;

TEST_F(TurnCycle, RunsFromTheStartThroughMissesHitsAHelmetAndAKnockOff) {
    const float firstFacing = Facing();
    ClickStart();
    const double started = Now();

    // The first climb: taps do nothing until the gunman first aims, after 0.3 + 0.2 * 2 + 0.2 s.
    Tap();
    EXPECT_EQ(Fires(), 0);
    EXPECT_FALSE(Run().isStartGame);
    EXPECT_NEAR(TimeUntil(started, [this] { return Run().isStartGame; }), 0.9, kSlack);
    EXPECT_EQ(Facing(), -firstFacing);
    EXPECT_EQ(Run().currentStepsNum, 1);
    EXPECT_EQ(Run().enemyNum, 1);

    // A miss at score 0: one shot per aim, the enemy answers after the bullet's flight time and misses.
    Enemy* first = Opponent();
    const int tapsSaved = engine.Store().GetInt(SaveKeys::SHOOT_NUM, 0);
    ASSERT_TRUE(TapWide());
    const double missed = Now();
    EXPECT_EQ(Fires(), 1);
    // The tap count over all runs feeds an outfit's unlock: it is saved at once.
    EXPECT_EQ(engine.Store().GetInt(SaveKeys::SHOOT_NUM, 0), tapsSaved + 1);
    Tap();  // a second tap after the shot
    EXPECT_EQ(Fires(), 1);
    EXPECT_NEAR(TimeUntil(missed, [first] { return !first->isGunCollection; }), FlightTime(), kSlack);
    const double replied = Now();
    EXPECT_EQ(Run().currentStepsNum, 1);
    Tap();  // while the enemy aims
    EXPECT_EQ(Fires(), 1);
    EXPECT_NEAR(TimeUntil(replied, [this] { return Gun().IsAiming(); }), 1.6, kSlack);
    EXPECT_TRUE(first->isGunCollection);
    EXPECT_FALSE(Gun().IsHitJump());
    EXPECT_EQ(Run().Score(), 0);

    // A head hit scores 3 and 3 experience, and the turn resolves one flight time after the shot.
    ASSERT_TRUE(TapAtHead());
    const double shot = Now();
    ASSERT_TRUE(RunUntil([this] { return Run().Score() > 0; }, 1));
    EXPECT_EQ(Run().Score(), 3);
    EXPECT_FLOAT_EQ(Run().exp, 3);
    EXPECT_EQ(Run().ShootHeadNum(), 1);
    EXPECT_EQ(Run().KillNum(), 1);
    EXPECT_EQ(Save().ShootHeadOfInnings(), 1);
    EXPECT_TRUE(first->isDie);
    EXPECT_EQ(Run().currentStepsNum, 1);
    ASSERT_TRUE(RunUntil([this] { return Run().currentStepsNum == 2; }, 2));
    EXPECT_NEAR(Now() - shot, FlightTime(), kSlack);
    EXPECT_EQ(Run().enemyNum, 2);
    EXPECT_NE(Opponent(), first);

    // The climb of flight 1 takes 0.3 + 0.2 n + 0.2 s and turns him round.
    const int n = Run().Flight(1)->GetComponent<Map>()->stepsNum;
    const float facing = Facing();
    EXPECT_TRUE(Gun().IsUpTheSteps());
    const double resolved = Now();
    EXPECT_NEAR(TimeUntil(resolved, [this] { return !Gun().IsUpTheSteps(); }), 0.3 + 0.2 * n + 0.2, kSlack);
    EXPECT_EQ(Facing(), -facing);

    // From now on the enemy aims at the gunman: a helmet takes the shot and play goes on.
    Gun().SetPlayerHelmetNum(1);
    Enemy* second = Opponent();
    ASSERT_TRUE(TapWide());
    ASSERT_TRUE(RunUntil([this] { return Gun().PlayerHelmetNum() == 0; }, 3));
    EXPECT_FALSE(Gun().IsHitJump());
    ASSERT_TRUE(WaitForAim());
    EXPECT_EQ(Opponent(), second);
    EXPECT_EQ(Run().enemyNum, 2);

    // Without one he is knocked off: he falls, the camera stays once he is below its bands, and he
    // does not aim again.
    const float standY = Gun().player->LocalPosition().y;
    ASSERT_TRUE(TapWide());
    ASSERT_TRUE(RunUntil([this] { return Gun().IsHitJump(); }, 3));
    MyFollowTarget& rig = *MyFollowTarget::_instance;
    ASSERT_TRUE(RunUntil([&] { return Gun().player->LocalPosition().y < rig.yMax - 340; }, 2));
    const float cameraY = rig.gameObject().LocalPosition().y;
    RunFor(3);
    EXPECT_TRUE(Gun().IsHitJump());
    EXPECT_FALSE(Gun().IsAiming());
    EXPECT_LT(Gun().player->LocalPosition().y, standY - 700);
    EXPECT_FLOAT_EQ(rig.gameObject().LocalPosition().y, cameraY);
    EXPECT_FALSE(Run().isGameOver);  // the continue screen is offered instead
    EXPECT_EQ(Gun().PlayerHelmetNum(), 0);
}

TEST_F(TurnCycle, AKnockOffAfterThreeContinuesEndsTheRun) {
    Save().SetRevivePlayerNumOfInnings(3);
    ClickStart();
    ASSERT_TRUE(TapAtHead());  // score above 0, so the next reply is aimed
    ASSERT_TRUE(TapWide());
    ASSERT_TRUE(RunUntil([this] { return Run().isGameOver; }, 5));
    EXPECT_TRUE(Gun().IsHitJump());
}

}  // namespace
}  // namespace game::test
