/*
 * Checks which colliders may touch at all, given the layer of each and the mask that says which
 * layers it accepts. The tests place objects with the fixture's helpers, run fixed steps and
 * compare the shared callback log, where silence means the pair was filtered out. The positions
 * would touch in every test, so only layers, masks or a shared owner can explain a missing line.
 */
#include "engine/tween/Shortcuts.h"
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Layers as a shooter game sets them up.
constexpr int kPlayerBullet = 1, kEnemyBullet = 2, kPlayer = 3, kOpponent = 4, kSteps = 5;
constexpr int Bit(int layer) {
    return 1 << layer;
}
// A mask has a set bit for each layer it accepts. Here bits 3, 1 and 2 give 8 + 2 + 4 = 14, and
// ~14 clears just those, so layers 4 (16) and 5 (32) still pass.
constexpr int kPlayerBulletMask = ~(Bit(kPlayer) | Bit(kPlayerBullet) | Bit(kEnemyBullet));
constexpr int kEnemyBulletMask = ~(Bit(kOpponent) | Bit(kPlayerBullet) | Bit(kEnemyBullet));

struct FilterCase {
    const char* name;
    int bulletLayer, bulletMask;
    int targetLayer;
    bool touches;
};

class LayerFilterTest : public PhysicsTest, public ::testing::WithParamInterface<FilterCase> {};

// The target keeps its default mask, so the bullet's mask against the target's layer decides. The
// second step shows that an enter is not sent again while the contact lasts.
TEST_P(LayerFilterTest, BulletsTouchOnlyWhatBothMasksAllow) {
    const FilterCase& c = GetParam();
    GameObject& target = Make("target", "Target", {0, 0, 0});
    Box(target, {40, 40, 0}).SetLayer(c.targetLayer);
    GameObject& bullet = Make("bullet", "Bullet", {5, 0, 0});
    auto& box = Box(bullet, {20, 6, 0});
    box.SetLayer(c.bulletLayer);
    box.SetMask(c.bulletMask);
    Steps(2);
    if (c.touches) {
        EXPECT_THAT(log, ElementsAre("target.Enter(Bullet)", "bullet.Enter(Target)"));
    } else {
        EXPECT_THAT(log, IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShooterLayers, LayerFilterTest,
    ::testing::Values(FilterCase{"PlayerBulletPassesPlayer", kPlayerBullet, kPlayerBulletMask, kPlayer, false},
                      FilterCase{"PlayerBulletHitsOpponent", kPlayerBullet, kPlayerBulletMask, kOpponent, true},
                      FilterCase{"PlayerBulletHitsSteps", kPlayerBullet, kPlayerBulletMask, kSteps, true},
                      FilterCase{"EnemyBulletPassesOpponent", kEnemyBullet, kEnemyBulletMask, kOpponent, false},
                      FilterCase{"EnemyBulletHitsPlayer", kEnemyBullet, kEnemyBulletMask, kPlayer, true},
                      FilterCase{"BulletsPassEachOther", kPlayerBullet, kPlayerBulletMask, kEnemyBullet, false},
                      FilterCase{"DefaultsTouchEverything", 0, -1, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AShootersOwnBulletLeavesItsColliderUnheardAndHitsTheOpponent) {
    // The gunman's collider is on the gun; bullets start at its muzzle, inside it.
    GameObject& gun = Make("gun", "Player", {0, 0, 0});
    Box(gun, {60, 100, 0}).SetLayer(kPlayer);
    GameObject& muzzle = engine.CreateObject("shootP", &gun);
    muzzle.SetLocalPosition({20, 0, 0});
    GameObject& head = Make("head", "Head", {400, 0, 0});
    Box(head, {30, 30, 0}).SetLayer(kOpponent);

    // The bullet's world x starts at 20, inside the gun's box, which reaches to 30. Without the
    // mask the log would open with an enter from the gun.
    GameObject& bullet = Make("bullet", "Bullet", {0, 0, 0}, &muzzle);
    auto& box = Box(bullet, {20, 6, 0});
    box.SetLayer(kPlayerBullet);
    box.SetMask(kPlayerBulletMask);
    DoLocalMoveX(bullet, 1000, 0.5f).SetEase(Ease::Linear);
    RunFor(0.6);
    EXPECT_THAT(log, ElementsAre("head.Enter(Bullet)", "bullet.Enter(Head)", "head.Exit(Bullet)", "bullet.Exit(Head)"));
}

TEST_F(PhysicsTest, CollidersOfOneObjectNeverTouchEachOther) {
    GameObject& enemy = Make("enemy", "Enemy", {0, 0, 0});
    Box(enemy, {40, 40, 0});
    Box(enemy, {40, 40, 0}, false);
    Steps(2);
    EXPECT_THAT(TakeLog(), IsEmpty());

    GameObject& bullet = Make("bullet", "Bullet", {5, 0, 0});
    Box(bullet, {10, 10, 0});
    Steps(1);
    // The bullet meets two colliders of the enemy, so there are two pairs with two lines each. The
    // lines look alike because the log names objects, not colliders.
    EXPECT_THAT(
        log, ElementsAre("enemy.Enter(Bullet)", "bullet.Enter(Enemy)", "enemy.Enter(Bullet)", "bullet.Enter(Enemy)"));
}

TEST_F(PhysicsTest, AMaskChangedAtRunTimeTakesEffect) {
    GameObject& target = Make("target", "Target", {0, 0, 0});
    Box(target, {40, 40, 0}).SetLayer(kOpponent);
    GameObject& bullet = Make("bullet", "Bullet", {5, 0, 0});
    auto& box = Box(bullet, {10, 10, 0});
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("target.Enter(Bullet)", "bullet.Enter(Target)"));
    // Nothing moves in this test: this mask lacks the target's layer, and that alone must end the
    // contact.
    box.SetMask(kEnemyBulletMask);
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("target.Exit(Bullet)", "bullet.Exit(Target)"));
    box.SetMask(-1);
    Steps(1);
    EXPECT_THAT(TakeLog(), ElementsAre("target.Enter(Bullet)", "bullet.Enter(Target)"));
}

}  // namespace
}  // namespace engine::test
