// Every bullet draws a streak that lasts as long as the bullet takes to fly
// the gun's trail length.
#include <gtest/gtest.h>

#include "engine/ui/Trail.h"
#include "game/combat/Bullet.h"
#include "game/data/DataConfig.h"
#include "tests/game/PlayFixture.h"

namespace game::test {
namespace {

class BulletTrail : public PlayTest {};

TEST_F(BulletTrail, TheGunmansBulletsTrailForTheirGunsTrailLengthOverBulletSpeed) {
    for (int gunId : {1, 7}) {
        const GunData& gun = *DataConfig::Instance().GunAt(gunId);
        // With a length of zero, a trail time left at zero would pass the comparison below.
        ASSERT_GT(gun.trailingLength, 0);
        engine::GameObject* bullet = engine.Instantiate("Prefabs/Game/bullet", Gun().shootP.Get());
        ASSERT_NE(bullet, nullptr);
        bullet->GetComponent<Bullet>()->init(gunId);
        auto* trail = bullet->GetComponent<engine::Trail>();
        ASSERT_NE(trail, nullptr);
        // Length over speed gives seconds: a length of 300 at a speed of 1500 would make 0.2. The
        // casts keep the division in floating point.
        EXPECT_FLOAT_EQ(trail->time, static_cast<float>(gun.trailingLength) / static_cast<float>(gun.bulletSpeed))
            << "gun " << gunId;
        // Destroyed at once, so this bullet is gone before the next gun's is made.
        engine.DestroyImmediate(*bullet);
    }
}

TEST_F(BulletTrail, AShotLeavesAStreakBehindItsBullet) {
    ClickStart();
    ASSERT_TRUE(WaitForAim());
    Tap();
    // No frame is run between the tap and the search, so the bullet must exist when Tap returns.
    engine::GameObject* bullet = engine.FindWithTag("Bullet");
    ASSERT_NE(bullet, nullptr);
    Frame();
    Frame();
    // Two points are the fewest that make a line.
    EXPECT_GE(bullet->GetComponent<engine::Trail>()->PointCount(), 2);
}

}  // namespace
}  // namespace game::test
