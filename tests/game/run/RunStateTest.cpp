/*
 * Checks that the JSON made by RunState carries the live controller's counters under their own
 * keys.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/run/GameController.h"
#include "game/run/RunState.h"
#include "tests/game/PlayFixture.h"

namespace game::test {
namespace {

class RunStateTest : public PlayTest {};

// Every counter its own distinct value, so that one field reporting another shows.
TEST_F(RunStateTest, EachFieldReportsItsOwnCounter) {
    GameController& gc = Run();
    gc.SetLevel(3);
    gc.SetScore(21);
    gc.SetCoinNum(15);
    // 14.5 is exact in both float and double, so the JSON value can be compared without a
    // tolerance.
    gc.exp = 14.5f;
    gc.maxExp = 40;
    gc.currentStepsNum = 9;
    gc.enemyNum = 12;
    gc.SetKillNum(11);
    gc.SetShootHeadNum(13);
    const nlohmann::json state = RunState(engine);
    // Stops the test here if there is no object: operator[] with a key throws on other JSON types,
    // and on a const object it cannot add a missing key.
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["level"], 3);
    EXPECT_EQ(state["score"], 21);
    EXPECT_EQ(state["coins"], 15);
    EXPECT_EQ(state["exp"], 14.5);
    EXPECT_EQ(state["maxExp"], 40);
    EXPECT_EQ(state["currentStepsNum"], 9);
    EXPECT_EQ(state["enemyNum"], 12);
    EXPECT_EQ(state["killNum"], 11);
    EXPECT_EQ(state["shootHeadNum"], 13);
}

}  // namespace
}  // namespace game::test
