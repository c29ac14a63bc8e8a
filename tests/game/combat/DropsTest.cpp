/*
 * Checks what falls or flashes when an opponent is hit or dies: treasure boxes, coins, blood drops
 * and bursts of light. The Drops fixture brings a run to its first standing enemy, can put a boss
 * beside it, and finds what was dropped by searching below the play field. The tests set save
 * counters and stage rates directly, call the opponent's drop or effect method themselves, and
 * then advance frames to see the timing. StandingEnemy has to run before AddBoss, and leftovers
 * are cleared where a test counts from nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Sprite.h"
#include "game/combat/Blood.h"
#include "game/combat/Boss.h"
#include "game/combat/Coin.h"
#include "game/combat/Enemy.h"
#include "game/data/DataConfig.h"
#include "tests/game/PlayFixture.h"

namespace game::test {
namespace {

class Drops : public PlayTest {
protected:
    // A run under way with its first enemy standing and the gunman aiming.
    Enemy& StandingEnemy() {
        // The checks here are EXPECT because gtest's ASSERT macros return without a value and do
        // not compile in a function that returns one.
        ClickStart();
        EXPECT_TRUE(WaitForAim());
        Enemy* e = Opponent();
        EXPECT_NE(e, nullptr);
        return *e;
    }

    // A boss standing on the stairs beside the enemy (the run already under
    // way), set up as the run controller would.
    Boss& AddBoss() {
        engine::GameObject* object = engine.Instantiate("Prefabs/Game/Boss", Run().enemyA.Get());
        EXPECT_NE(object, nullptr);
        Boss* b = object->GetComponent<Boss>();
        EXPECT_NE(b, nullptr);
        b->init();
        b->initHp(100);
        object->SetLocalPosition({-150, 200, 0});
        object->SetLocalScale({-1, 1, 1});
        Frame();
        return *b;
    }

    // The play field is the run controller's own object.
    engine::GameObject& Field() { return Run().gameObject(); }
    template <class T>
    int CountOnField() {
        return static_cast<int>(Field().GetComponentsInChildren<T>(true).size());
    }
    // The pointers are a snapshot and do not follow later destruction, so fetch the list again
    // after running frames.
    template <class T>
    std::vector<T*> OnField() {
        return Field().GetComponentsInChildren<T>(true);
    }

    // Writes each stage row, so the rate holds at whatever level the run stands. 0 rules out a box
    // by chance and 100 makes the chance certain.
    void SetRates(int percent) {
        for (StageData& row : DataConfig::Instance().stageData) {
            row.enemyTreasureBoxRate = percent;
            row.bossTreasureBoxRate = percent;
        }
    }
    void OwnEveryGun() {
        GameSave::GunStates guns;
        guns.fill(DataConfig::HAVE);
        // Gun ids start at 1 and the array at 0, so gun 1 is at index 0. The gun in hand must stay
        // marked as in use, not merely as owned.
        guns[static_cast<std::size_t>(Save().GetGunID() - 1)] = DataConfig::USE;
        Save().SetGunGoodsAData(guns);
        // -1 means that no gun is left to win.
        ASSERT_EQ(Save().GetNoHaveGunID(), -1);
    }
};

TEST_F(Drops, TheRunsFirstKillDropsAHelmetBoxOnTheGunmanEvenWhenHeHasThreeHelmets) {
    Enemy& e = StandingEnemy();
    // With a rate of 0 and a full set of helmets, the box can only come from the first-kill rule.
    SetRates(0);
    Gun().SetPlayerHelmetNum(DataConfig::HELMET_MAX);
    // The count already includes the kill being tested, so 1 stands for the run's first.
    Save().SetKillNumOfInnings(1);
    Run().SetBoxNum(0);

    e.TestingFallDownTreasureBox();
    EXPECT_TRUE(e.isFallDownTreasureBoxNow);
    EXPECT_EQ(Run().BoxNum(), 1);
    EXPECT_TRUE(e.IsInvoking("ShowOKHelmetView"));
    ASSERT_TRUE(Run().box);
    engine::GameObject& box = *Run().box;
    EXPECT_EQ(box.Parent(), &Field());

    // One box per enemy, however often it is asked.
    e.TestingFallDownTreasureBox();
    EXPECT_EQ(Run().BoxNum(), 1);
    EXPECT_EQ(Run().box.Get(), &box);

    // It hops onto the gunman, then the pop-up is due.
    RunFor(0.7);
    const engine::Vec3 landing = Run().player->LocalPosition() + engine::Vec3{0, 20, 0};
    EXPECT_NEAR(box.LocalPosition().x, landing.x, 0.5);
    EXPECT_NEAR(box.LocalPosition().y, landing.y, 0.5);
    EXPECT_TRUE(e.IsInvoking("ShowOKHelmetView"));
    // The pop-up is still pending 0.7 s after the drop and no longer pending at 1.55 s, so its
    // delay lies between the two.
    RunFor(0.85);
    EXPECT_FALSE(e.IsInvoking("ShowOKHelmetView"));
}

// One row of the box rules: the state before the drop and the pop-up it should lead to.
struct BoxCase {
    const char* name;
    bool boss;
    int killsThisRun;
    // Three level-ups together with enemyID 1 guarantee a helmet box, unless the gunman already
    // has three helmets.
    int levelUpsThisRun;
    int enemyID;
    // The helmets he has now, as against those gained during the run in the next field. Either one
    // at 3 turns a helmet box into a gun box.
    int helmets;
    int helmetsGainedThisRun;
    int ratePercent;
    // Two boxes stop further ones by chance, but an ordinary enemy's guaranteed helmet ignores
    // that limit.
    int boxesThisLevel;
    bool everyGunOwned;
    const char* popUp;  // null: no box
};

// Found by gtest through argument-dependent lookup; without it a failure would print the struct's
// raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class BoxRules : public Drops, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxRules, DecideWhetherABoxDropsAndWhichPopUpItOpens) {
    const BoxCase& c = GetParam();
    Enemy& e = StandingEnemy();
    Boss* b = nullptr;
    if (c.boss) b = &AddBoss();
    // The row's values are written after the run has started and the boss stands, so nothing done
    // while they appear can replace them.
    SetRates(c.ratePercent);
    Save().SetKillNumOfInnings(c.killsThisRun);
    Save().SetAddLevelOfInnings(c.levelUpsThisRun);
    Save().SetGainHelmetNumOfInnings(c.helmetsGainedThisRun);
    Gun().SetPlayerHelmetNum(c.helmets);
    Run().SetBoxNum(c.boxesThisLevel);
    if (c.everyGunOwned) OwnEveryGun();
    e.SetEnemyID(c.enemyID);
    // A box left over from earlier would pass for a fresh drop.
    Run().box.Reset();

    // Boss and Enemy pointers do not convert to each other, so one is cast to the shared base and
    // a single loop can question either.
    engine::Component* opponent = b ? static_cast<engine::Component*>(b) : &e;
    if (b) {
        b->TestingFallDownTreasureBox();
    } else {
        e.TestingFallDownTreasureBox();
    }
    const bool dropped = b ? b->isFallDownTreasureBoxNow : e.isFallDownTreasureBoxNow;
    EXPECT_EQ(dropped, c.popUp != nullptr);
    EXPECT_EQ(static_cast<bool>(Run().box), c.popUp != nullptr);
    // The limit does not cap the counter: a guaranteed helmet on top of two boxes leaves it at 3.
    EXPECT_EQ(Run().BoxNum(), c.boxesThisLevel + (c.popUp ? 1 : 0));
    // Asking about all three names also catches a second pop-up scheduled beside the right one.
    for (const char* popUp : {"ShowOKHelmetView", "ShowHelmetView", "ShowGunView"}) {
        const bool expected = c.popUp && std::string(c.popUp) == popUp;
        EXPECT_EQ(opponent->IsInvoking(popUp), expected) << popUp;
    }
}

// Rates of 0 and 100 keep chance out of the table. A row that expects no box at 100 shows another
// rule stopping it: two boxes already dropped, or a gun box with no gun left to win.
INSTANTIATE_TEST_SUITE_P(
    Table, BoxRules,
    ::testing::Values(
        BoxCase{"FirstKillOutrunsTheLevelsBoxLimit", false, 1, 0, 2, 0, 0, 0, 2, false, "ShowOKHelmetView"},
        BoxCase{"ThirdLevelUpsFirstEnemyBringsAHelmet", false, 2, 3, 1, 2, 0, 0, 2, false, "ShowOKHelmetView"},
        BoxCase{"ThirdLevelUpsFirstEnemyBringsNoneToAFullHead", false, 2, 3, 1, 3, 0, 0, 0, false, nullptr},
        BoxCase{"ThirdLevelUpsSecondEnemyBringsNone", false, 2, 3, 2, 0, 0, 0, 0, false, nullptr},
        BoxCase{"RateZeroDropsNothing", false, 2, 0, 2, 0, 0, 0, 0, false, nullptr},
        BoxCase{"TwoBoxesInALevelAreTheMost", false, 2, 0, 2, 0, 0, 100, 2, false, nullptr},
        BoxCase{"AFullHeadMakesItAGun", false, 2, 0, 2, 3, 0, 100, 1, false, "ShowGunView"},
        BoxCase{"ThreeHelmetsGainedMakeItAGun", false, 2, 0, 2, 0, 3, 100, 0, false, "ShowGunView"},
        BoxCase{"AGunBoxWithEveryGunOwnedIsNoBox", false, 2, 0, 2, 0, 3, 100, 0, true, nullptr},
        BoxCase{"AFullHeadWithEveryGunOwnedIsNoBox", false, 2, 0, 2, 3, 0, 100, 0, true, nullptr},
        BoxCase{"BossDropsAGunBox", true, 1, 0, 2, 3, 0, 100, 0, false, "ShowGunView"},
        BoxCase{"BossHasNoGuaranteedHelmet", true, 1, 3, 1, 0, 0, 100, 2, false, nullptr},
        BoxCase{"BossWithEveryGunOwnedAndAFullHeadDropsNone", true, 2, 0, 2, 3, 0, 100, 0, true, nullptr}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST_F(Drops, EveryFifthEnemyToDiePaysOneCoinAndEachEnemyOnlyOnce) {
    Enemy& e = StandingEnemy();
    // 0 and 5 are here because a rule that tested the counter itself for a multiple of five would
    // pay on them.
    for (int died : {0, 3, 5, 8}) {
        Save().SetDieEnemyNum(died);
        e.TestingFallDownCoin();
        EXPECT_EQ(CountOnField<Coin>(), 0) << died;
        EXPECT_FALSE(e.isFallDownCoin);
    }
    // The counter holds the deaths before this one, so 4 makes this enemy the fifth.
    Save().SetDieEnemyNum(4);
    e.TestingFallDownCoin();
    ASSERT_EQ(CountOnField<Coin>(), 1);
    EXPECT_TRUE(e.isFallDownCoin);
    // Half the coin's height above the enemy's feet, on the play field.
    const engine::GameObject& coin = OnField<Coin>().front()->gameObject();
    EXPECT_EQ(coin.Parent(), &Field());
    EXPECT_NEAR(coin.Position().x, e.gameObject().Position().x, 0.01);
    EXPECT_NEAR(coin.Position().y, e.gameObject().Position().y + 17, 0.01);

    // 9 would make a tenth death and pay again, but this enemy has already dropped its coin.
    Save().SetDieEnemyNum(9);
    e.TestingFallDownCoin();
    EXPECT_EQ(CountOnField<Coin>(), 1);

    // Its label credits the one coin.
    const int coins = Run().CoinNum();
    RunFor(1.1);
    EXPECT_EQ(Run().CoinNum(), coins + 1);
}

TEST_F(Drops, TheBossPaysOnEveryThirdHitAndAShowerOfTensAtItsDeath) {
    StandingEnemy();
    Boss& b = AddBoss();
    for (int hit = 1; hit <= 8; ++hit) {
        const int before = CountOnField<Coin>();
        const int money = Run().CoinNum();
        b.beHitNum = hit;
        b.TestingFallDownCoin();
        // Hits 2, 5 and 8 pay.
        const bool pays = hit % 3 == 2;
        EXPECT_EQ(CountOnField<Coin>() - before, pays ? 1 : 0) << hit;
        // Long enough for the coin's credit to arrive, so that it is not counted towards the next
        // hit.
        RunFor(1.05);
        if (pays) {
            // The worth of a hit's coin may vary, but only from 5 to 9.
            EXPECT_GE(Run().CoinNum() - money, 5) << hit;
            EXPECT_LE(Run().CoinNum() - money, 9) << hit;
        } else {
            EXPECT_EQ(Run().CoinNum(), money) << hit;
        }
    }

    // Coins still lying from the hits would be counted as part of the shower.
    for (Coin* old : OnField<Coin>()) engine.DestroyImmediate(old->gameObject());
    const int money = Run().CoinNum();
    b.DieFallDownCoin();
    const std::vector<Coin*> coins = OnField<Coin>();
    ASSERT_GE(coins.size(), 3u);
    ASSERT_LE(coins.size(), 4u);
    const engine::Vec3 first = coins.front()->gameObject().LocalPosition();
    for (std::size_t i = 0; i < coins.size(); ++i) {
        const engine::Vec3 at = coins[i]->gameObject().LocalPosition();
        // The coins lie in a row at one height, 20 apart: the third is 40 to the right of the
        // first.
        EXPECT_NEAR(at.x - first.x, 20.0f * static_cast<float>(i), 0.01) << i;
        EXPECT_NEAR(at.y, first.y, 0.01) << i;
    }
    RunFor(1.05);
    // Three coins bring 30 and four bring 40.
    EXPECT_EQ(Run().CoinNum() - money, 10 * static_cast<int>(coins.size()));
}

TEST_F(Drops, ASixteenthGrainPushesOutTheOldestAndFifteenStay) {
    StandingEnemy();
    // The list is static and may hold grains from before the test, which would be pushed out first
    // and upset the count.
    GameController::grainList.clear();
    // Handles, not pointers: a handle turns false once its object is destroyed, which is how the
    // pushed-out grain is recognised.
    std::vector<engine::Handle<engine::GameObject>> grains;
    for (int i = 0; i < GameController::GRAIN_MAX + 1; ++i) {
        engine::GameObject& grain = engine.CreateObject("grain", &Field());
        grains.emplace_back(&grain);
        GameController::TestOutMaxGrainList(grain);
    }
    Frame();
    EXPECT_FALSE(grains.front());
    for (std::size_t i = 1; i < grains.size(); ++i) EXPECT_TRUE(grains[i]) << i;
    ASSERT_EQ(GameController::grainList.size(), static_cast<std::size_t>(GameController::GRAIN_MAX));
    // The second grain made is now the oldest, so it is the next to go.
    EXPECT_EQ(GameController::grainList.front().Get(), grains[1].Get());
}

// fewest and most bound the drops of one spurt and are equal where the number is fixed.
// bulletsPerTap is part of the row because a volley of three makes each bullet draw less from the
// boss: 3 drops instead of 4 from the body, 4 instead of 5 to 7 from the head.
struct SpurtCase {
    const char* name;
    bool boss;
    bool head;
    int bulletsPerTap;
    int fewest;
    int most;
};

void PrintTo(const SpurtCase& c, std::ostream* os) {
    *os << c.name;
}

class Spurts : public Drops, public ::testing::WithParamInterface<SpurtCase> {};

TEST_P(Spurts, FlingOneDropAtOnceAndOneAFrameUpToTheTablesCount) {
    const SpurtCase& c = GetParam();
    Enemy& e = StandingEnemy();
    Boss* b = c.boss ? &AddBoss() : nullptr;
    Gun().gunData.shootBuLLetsNum = c.bulletsPerTap;
    // Clears both the drops and the grain list, since the two are compared with each other below.
    for (Blood* old : OnField<Blood>()) engine.DestroyImmediate(old->gameObject());
    GameController::grainList.clear();

    if (b) {
        c.head ? b->HeadHaemorrhageEffect() : b->BodyHaemorrhageEffect();
    } else {
        c.head ? e.HeadHaemorrhageEffect() : e.BodyHaemorrhageEffect();
    }
    EXPECT_EQ(CountOnField<Blood>(), 1);
    Frame();
    EXPECT_EQ(CountOnField<Blood>(), 2);
    // Time enough for the largest spurt to finish, one drop at once and 13 on later frames, and
    // short enough that none has vanished yet.
    RunFor(0.5);
    const int drops = CountOnField<Blood>();
    EXPECT_GE(drops, c.fewest);
    EXPECT_LE(drops, c.most);
    // Each drop joins the grain list. The largest spurt, 14, stays under the list's limit of
    // fifteen, so none is pushed out and the two numbers agree.
    EXPECT_EQ(static_cast<int>(GameController::grainList.size()), drops);

    // Each drop shows the opponent's own colour.
    const std::string& sprite = b ? b->bloodSprite : e.bloodSprite;
    for (Blood* drop : OnField<Blood>()) {
        const auto* picture = drop->GetComponent<engine::Sprite>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->SpriteName(), sprite);
        EXPECT_FLOAT_EQ(drop->gameObject().LocalScale().x, 0.6f);
    }
    RunFor(5);
    EXPECT_EQ(CountOnField<Blood>(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Spurts,
    ::testing::Values(SpurtCase{"EnemyBody", false, false, 1, 4, 4}, SpurtCase{"EnemyHead", false, true, 1, 10, 14},
                      SpurtCase{"BossBody", true, false, 1, 4, 4}, SpurtCase{"BossBodyVolley", true, false, 3, 3, 3},
                      SpurtCase{"BossHead", true, true, 1, 5, 7}, SpurtCase{"BossHeadVolley", true, true, 3, 4, 4}),
    [](const ::testing::TestParamInfo<SpurtCase>& info) { return std::string(info.param.name); });

TEST_F(Drops, ADropOfBloodArcsUpAwayFromTheGunmanAndFalls) {
    Enemy& e = StandingEnemy();
    GameController::grainList.clear();
    e.BodyHaemorrhageEffect();
    ASSERT_FALSE(OnField<Blood>().empty());
    engine::GameObject& drop = OnField<Blood>().front()->gameObject();
    const engine::Vec3 start = drop.LocalPosition();
    EXPECT_NEAR(start.y, e.gameObject().LocalPosition().y + 50, 0.01);
    float highest = start.y;
    // The peak is tracked frame by frame because the drop is already falling again when the loop
    // ends.
    for (int i = 0; i < 60; ++i) {
        Frame();
        highest = std::max(highest, drop.LocalPosition().y);
    }
    EXPECT_GT(highest - start.y, 40);
    EXPECT_LT(highest - start.y, 120);
    EXPECT_LT(drop.LocalPosition().y, highest - 10);  // on its way down
    // Thrown the way the enemy faces: toward the gunman's side.
    const float towardGunman = Run().player->LocalPosition().x > e.gameObject().LocalPosition().x ? 1.0f : -1.0f;
    EXPECT_GT((drop.LocalPosition().x - start.x) * towardGunman, 20);
}

TEST_F(Drops, ABlackBossBleedsBlackChips) {
    StandingEnemy();
    Boss& b = AddBoss();
    b.bloodSprite = "bullet";
    b.bloodLightSprite = "bullet";
    b.bloodTint = engine::Color::Black();
    b.BodyHaemorrhageEffect();
    b.BodyBloodLightEffect();
    // The flash is the field's newest child only until the spurt adds its next drop, so it is
    // fetched before any frame runs.
    engine::GameObject& flash = *Field().Child(Field().ChildCount() - 1);
    for (Blood* drop : OnField<Blood>()) {
        const auto* picture = drop->GetComponent<engine::Sprite>();
        EXPECT_EQ(picture->SpriteName(), "bullet");
        EXPECT_EQ(picture->GetColor(), engine::Color::Black());
    }
    const auto* light = flash.GetComponent<engine::Sprite>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->SpriteName(), "bullet");
    EXPECT_EQ(light->GetColor(), engine::Color::Black());
}

// destroyDelay counts from the end of the 0.4 s swelling, not from the flash's creation: 0.3 gives
// a life of about 0.7 s.
struct FlashCase {
    const char* name;
    bool boss;
    bool head;
    float startScale;
    float endScale;
    float destroyDelay;
};

void PrintTo(const FlashCase& c, std::ostream* os) {
    *os << c.name;
}

class Flashes : public Drops, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(Flashes, SwellFadeAndGoAfterTheirDelay) {
    const FlashCase& c = GetParam();
    Enemy& e = StandingEnemy();
    Boss* b = c.boss ? &AddBoss() : nullptr;
    if (b) {
        c.head ? b->HeadBloodLightEffect() : b->BodyBloodLightEffect();
    } else {
        c.head ? e.HeadBloodLightEffect() : e.BodyBloodLightEffect();
    }
    engine::GameObject* made = Field().Child(Field().ChildCount() - 1);
    auto* sprite = made->GetComponent<engine::Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->SpriteName(), b ? b->bloodLightSprite : e.bloodLightSprite);
    EXPECT_FLOAT_EQ(made->LocalScale().x, c.startScale);
    // Taken while the flash is alive, since the raw pointers must not be used once it is gone.
    engine::Handle<engine::GameObject> flash(made);

    // The swelling and the fade take 0.4 s; the extra frame makes sure that both have reached
    // their end values.
    RunFor(0.4 + dt);
    ASSERT_TRUE(flash);
    EXPECT_FLOAT_EQ(flash->LocalScale().x, c.endScale);
    EXPECT_FLOAT_EQ(flash->LocalScale().y, c.endScale);
    EXPECT_FLOAT_EQ(flash->LocalScale().z, 1);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0);
    // This ends two frames before the flash is due to go, and the next step ends two frames after.
    // For the boss's head that brackets 0.4 + 0.4 = 0.8 s.
    RunFor(c.destroyDelay - 3 * dt);
    EXPECT_TRUE(flash);
    RunFor(4 * dt);
    EXPECT_FALSE(flash);
}

INSTANTIATE_TEST_SUITE_P(Table, Flashes,
                         ::testing::Values(FlashCase{"EnemyBody", false, false, 1, 2.5f, 0.3f},
                                           FlashCase{"EnemyHead", false, true, 2, 3.5f, 0.3f},
                                           FlashCase{"BossBody", true, false, 1, 2.5f, 0.3f},
                                           FlashCase{"BossHead", true, true, 2, 3.5f, 0.4f}),
                         [](const ::testing::TestParamInfo<FlashCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
