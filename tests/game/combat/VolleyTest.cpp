#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "game/combat/Bullet.h"
#include "game/combat/Enemy.h"
#include "game/combat/GunController.h"
#include "game/run/GameController.h"
#include "tests/game/PlayFixture.h"

namespace game::test {
namespace {

// Bullets of one tap, all along the barrel.
void StraightVolley(GunController& gun, int bullets) {
    gun.SetShootBulletNum(bullets);
    gun.gunData.shootBuLLetsNum = bullets;
    gun.gunData.shotOrContinu = 0;
    gun.gunData.bulletAngle = 0;
}

class Volley : public PlayTest {
protected:
    Volley() : PlayTest(11, 0.02f) {}  // one physics step per frame, so "the same step" is "the same frame"

    // Frames (from the tap's) in which bullets left the muzzle, and how many in each.
    std::vector<std::pair<int, int>> Releases(const std::function<void()>& tap) {
        std::set<std::uint64_t> seen;
        std::vector<std::pair<int, int>> out;
        tap();
        for (int frame = 0; frame < 40; ++frame) {
            int fresh = 0;
            engine::GameObject& muzzle = *Gun().shootP;
            for (int i = 0; i < muzzle.ChildCount(); ++i) {
                const engine::ObjectId id = muzzle.Child(i)->Id();
                const std::uint64_t key = std::uint64_t{id.index} << 32 | id.generation;
                if (muzzle.Child(i)->GetComponent<Bullet>() && seen.insert(key).second) ++fresh;
            }
            if (fresh) out.emplace_back(frame, fresh);
            Frame();
        }
        return out;
    }
};

TEST_F(Volley, EveryBulletThatStrikesTheHeadScoresThreeAndThreeExperience) {
    ClickStart();
    ASSERT_TRUE(WaitForAim());
    StraightVolley(Gun(), 2);
    Opponent()->hp = 10;  // sturdy enough for both bullets, which leave a frame apart
    ASSERT_TRUE(TapAtHead());
    RunFor(0.6);
    EXPECT_EQ(Run().Score(), 6);
    EXPECT_FLOAT_EQ(Run().exp, 6);
    EXPECT_EQ(Run().ShootHeadNum(), 2);
    EXPECT_EQ(Opponent()->hp, 10 - 2 * 2);
}

TEST_F(Volley, BulletsOfTheKillingMomentCountAndLaterOnesPassTheDyingEnemy) {
    ClickStart();
    ASSERT_TRUE(WaitForAim());
    // Three bullets: two leave together (half of three, rounded up), the third a frame later.
    StraightVolley(Gun(), 3);
    Enemy* target = Opponent();
    ASSERT_TRUE(TapAtHead());
    RunFor(0.6);
    EXPECT_TRUE(target->isDie);
    EXPECT_EQ(Run().Score(), 6);
    EXPECT_EQ(Run().ShootHeadNum(), 2);
    EXPECT_EQ(Run().KillNum(), 1);
}

TEST_F(Volley, AVolleyLeavesHalfOfWhatIsLeftEachFrameAndABurstOneEverySpan) {
    ClickStart();
    ASSERT_TRUE(WaitForAim());
    StraightVolley(Gun(), 5);
    Opponent()->hp = 100;
    Run().maxExp = 1000;  // no boss call in between
    EXPECT_EQ(Releases([this] { TapAtHead(); }), (std::vector<std::pair<int, int>>{{0, 3}, {1, 1}, {2, 1}}));

    ASSERT_TRUE(WaitForAim());
    Gun().gunData.shotOrContinu = 1;
    Gun().gunData.bulletSpanTimeM = 100;
    Gun().SetShootBulletNum(3);
    const auto burst = Releases([this] { TapAtHead(); });
    ASSERT_EQ(burst.size(), 3u);
    // One bullet a span apart, the first a span after the tap; the frames round each span up.
    int previous = -1;
    for (const auto& [frame, count] : burst) {
        EXPECT_EQ(count, 1);
        const double gap = (frame - previous) * dt;
        EXPECT_GE(gap, 0.1 - 1e-4) << "frame " << frame;
        EXPECT_LT(gap, 0.1 + dt + 1e-4) << "frame " << frame;
        previous = frame;
    }
}

}  // namespace
}  // namespace game::test
