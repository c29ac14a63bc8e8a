#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "game/meta/TreasureBoxCtrl.h"
#include "tests/game/meta/MetaFixture.h"

namespace game::test {
namespace {

constexpr const char* kBoxBtn = "UINode/GameView/TreasureBoxBtn";
constexpr const char* kFreeBtn = "UINode/TipBoxView/freeBtn";

class TreasureBox : public MetaTest {
protected:
    // Seconds of game time since the start button, frame by frame; the run
    // itself is left alone (nobody taps, the gunman just aims).
    void RunTo(double sinceStart) { RunFor(sinceStart - (Now() - started_)); }
    void Start() {
        ClickStart();
        started_ = Now() - dt;
    }
    double started_ = 0;
};

// 7 s shown out of every 57 s, from the start of the run.
TEST_F(TreasureBox, TheButtonComesForSevenSecondsEveryFiftySeven) {
    EXPECT_FALSE(Live(kBoxBtn)) << "not before the run";
    Start();
    const std::size_t tweensAtFirstShowing = engine.Tweens().ActiveCount();
    struct Moment {
        double at;
        bool shown;
    };
    for (const Moment m : {Moment{3, true}, Moment{8, false}, Moment{58, true}, Moment{63, true}, Moment{65, false},
                           Moment{115, true}}) {
        DismissTipBoxes();
        RunTo(m.at);
        EXPECT_EQ(Live(kBoxBtn), m.shown) << "at " << m.at << " s";
    }
    // Each showing stops the last one's endless animation before starting its own.
    EXPECT_LE(engine.Tweens().ActiveCount(), tweensAtFirstShowing + 2);
}

TEST_F(TreasureBox, AWatchedVideoPaysFortyOnceAndTheButtonStaysAwayForTheScene) {
    QuickAds();
    Start();
    const int coins = Run().CoinNum();

    // Left early: nothing, and the button stays where the cycle has it.
    Click(kBoxBtn);
    ASSERT_TRUE(Live(kFreeBtn));
    Click(kFreeBtn);
    Video(false);
    EXPECT_EQ(Run().CoinNum(), coins);
    EXPECT_TRUE(Live(kBoxBtn));
    EXPECT_FALSE(TreasureBoxCtrl::_instance->IsReceive());

    if (Live(kFreeBtn)) Click(kFreeBtn);
    Video(true);
    EXPECT_EQ(Run().CoinNum(), coins + TreasureBoxCtrl::REWARD_COINS);
    EXPECT_FALSE(Live(kBoxBtn));
    EXPECT_FALSE(Live(kFreeBtn)) << "the offer closes with the reward";
    EXPECT_TRUE(TreasureBoxCtrl::_instance->IsReceive());

    DismissTipBoxes();
    RunTo(58);
    EXPECT_FALSE(Live(kBoxBtn)) << "received: the cycle goes on without the button";
    EXPECT_EQ(Run().CoinNum(), coins + TreasureBoxCtrl::REWARD_COINS);

    // A new loading of the scene offers it again.
    ReloadAtLevel(Run().Level());
    EXPECT_FALSE(TreasureBoxCtrl::_instance->IsReceive());
}

}  // namespace
}  // namespace game::test
