/*
 * Follows a run across its scene loads: the first load, the step up to the next level, the exit
 * from a finished run and the walk-off after the boss. The tests call the controller directly, let
 * game time pass, then compare the controller, the save and the key store. A load builds a new
 * controller, so Run() is asked again afterwards and a pointer or reference taken earlier must not
 * be used past it.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/data/SaveKeys.h"
#include "game/run/GameController.h"
#include "tests/game/PlayFixture.h"

namespace game::test {
namespace {

class LevelFlow : public PlayTest {};

TEST_F(LevelFlow, SetUpReadsTheSaveAndTheStageRow) {
    EXPECT_TRUE(engine.Store().HasKey(SaveKeys::LAST_DAY));  // the saved progress was loaded
    EXPECT_EQ(Run().Level(), 1);
    EXPECT_FLOAT_EQ(Run().maxExp, static_cast<float>(DataConfig::Instance().StageFor(1).maxExp));
    EXPECT_EQ(engine.FindAllWithTag("Resident").size(), 1u);
}

TEST_F(LevelFlow, TheNextLevelReloadsTheSceneOneLevelUpAndKeepsTheRun) {
    ClickStart();
    // Values other than zero go in before the load, so that a counter that was reset cannot pass
    // for one that was kept.
    Save().SetKillNumOfInnings(4);
    Run().SetScore(12);
    engine.Time().SetTimeScale(0.5f);
    // By id: the new controller may well be built where the old one lived.
    const engine::ObjectId before = Run().Id();
    Run().NextLevelGame();
    // Read before a frame runs: the time scale must be back at 1 when NextLevelGame returns, not
    // only once the new scene is up.
    EXPECT_FLOAT_EQ(engine.Time().TimeScale(), 1);
    // The instance is tested first because there may be no controller for a while between the two
    // scenes.
    ASSERT_TRUE(RunUntil([&] { return GameController::_instance && Run().Id() != before; }, 2));
    Frame();
    EXPECT_EQ(Run().Level(), 2);
    EXPECT_EQ(engine.Store().GetInt(SaveKeys::LEVEL), 2);
    EXPECT_EQ(Save().AddLevelOfInnings(), 1);
    EXPECT_EQ(Save().KillNumOfInnings(), 4);  // per-run counters outlive a level change
    EXPECT_EQ(Run().Score(), 12);
    EXPECT_FALSE(Run().isStartGame);
    EXPECT_EQ(Run().currentStepsNum, 0);
    EXPECT_EQ(engine.FindAllWithTag("Resident").size(), 1u);  // made once, kept through loads
}

TEST_F(LevelFlow, LeavingAFinishedRunClearsItsCountersButNotTheLevel) {
    engine.Store().SetInt(SaveKeys::LEVEL, 3);
    Run().SetLevel(3);
    Run().SetScore(40);
    Save().SetFiresNumOfInnings(9);
    Save().SetRevivePlayerNumOfInnings(2);
    Save().SetIsGainHelmetBtnOfInnings(true);
    Gun().SetIsExperience(true);
    Run().GameOver();
    EXPECT_TRUE(Run().isGameOver);
    // The counters are cleared before the reload, so the new scene starts from the cleared values.
    Run().CleanOfInningsData();
    Run().Reload();
    RunFor(1);
    EXPECT_EQ(Run().Level(), 3);
    EXPECT_EQ(Run().Score(), 0);
    EXPECT_EQ(Save().FiresNumOfInnings(), 0);
    EXPECT_EQ(Save().RevivePlayerNumOfInnings(), 0);
    EXPECT_FALSE(Save().IsGainHelmetBtnOfInnings());
    EXPECT_FALSE(Gun().IsExperience());
    EXPECT_FALSE(Run().isGameOver);
}

TEST_F(LevelFlow, AfterTheBossDiesTheClimbEndsInAWalkOffToTheNextLevel) {
    ClickStart();
    ASSERT_TRUE(WaitForAim());
    Run().GameSuccess();  // as the boss's death does
    Run().isHit = true;
    // Read before TestingEnemyDie, so that a change of currentStepsNum during the climb cannot
    // pick another flight.
    const int n = Run().Flight(Run().currentStepsNum)->GetComponent<Map>()->stepsNum;
    const double resolved = Now();
    Run().TestingEnemyDie();
    GameController* before = &Run();
    // 0.3 s to the steps, 0.2 s a step, then a 2 s walk instead of an aim.
    RunFor(0.3 + 0.2 * n + 2 - 2.0 / 60);
    // Still 2/60 s short of the end. With three steps the whole takes 0.3 + 0.6 + 2 = 2.9 s, and
    // this point is at about 2.87 s.
    EXPECT_EQ(&Run(), before);
    EXPECT_EQ(engine.Store().GetInt(SaveKeys::LEVEL, 1), 1);
    EXPECT_FALSE(Gun().IsAiming());
    ASSERT_TRUE(RunUntil([&] { return engine.Store().GetInt(SaveKeys::LEVEL, 1) == 2; }, 0.1));
    EXPECT_NEAR(Now() - resolved, 0.3 + 0.2 * n + 2, 1.5 / 60);
}

}  // namespace
}  // namespace game::test
