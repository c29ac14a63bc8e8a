/*
 * Checks the goal texts of the wardrobe and the ways an outfit changes state: a kill goal reached,
 * a purchase, a tap on an owned tile and a random draw. The text test calls the outfits functions
 * directly and needs no game scene. The others put coins, kills or outfit states in place, act
 * through clicks on the screen, and then read back coins, labels and the saved state of the tiles.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Sprite.h"
#include "game/data/SaveKeys.h"
#include "game/meta/OutfitsGoodsItem.h"
#include "game/meta/OutfitsUnlockText.h"
#include "tests/game/meta/GoodsFixture.h"

namespace game::test {
namespace {

class WardrobeScreen : public GoodsTest {};

TEST(OutfitGoals, EveryUnlockKindReadsAsItsGoal) {
    struct Case {
        int mode;
        const char* english;
        const char* chinese;
    };
    // This progress string is fed into the goal texts and compared with ProgressText(37, 100) at
    // the end, so both must keep the same format.
    const std::string p = "37/100";
    for (const Case& c : {
             // Modes 1 and 2 have no goal to reach: their text is empty in both languages, and
             // GoalCounter gives no value for them.
             Case{1, "", ""},
             Case{2, "", ""},
             Case{3, "complete stage 100[ffe935](37/100)[-]", "通关 100 层[ffe935](37/100)[-]"},
             Case{4, "kill 100 enemies[ffe935](37/100)[-]", "击杀 100 敌人[ffe935](37/100)[-]"},
             Case{5, "play 100 rounds[ffe935](37/100)[-]", "玩 100 局游戏[ffe935](37/100)[-]"},
             Case{6, "collect 100 weapons[ffe935](37/100)[-]", "收集 100 种武器[ffe935](37/100)[-]"},
             Case{7, "100 headshots in total[ffe935](37/100)[-]", "总爆头 100 次[ffe935](37/100)[-]"},
             Case{8, "play for 100 days[ffe935](37/100)[-]", "玩游戏 100 天[ffe935](37/100)[-]"},
             Case{9, "100 shots[ffe935](37/100)[-]", "射击 100 次[ffe935](37/100)[-]"},
             Case{10, "win 100 points[ffe935](37/100)[-]", "获得 100 分[ffe935](37/100)[-]"},
             Case{11, "defeat stage [ffe935]100 's boss[-] to acquire", "击败[ffe935]第 100 关[-]boss后拥有"},
             Case{12, "continuous 100 headshots during a round [ffe935](37/100)[-]",
                  "单局爆头 100 次[ffe935](37/100)[-]"},
             Case{13, "own 100 golds[ffe935](37/100)[-]", "拥有游戏币 100 [ffe935](37/100)[-]"},
         }) {
        EXPECT_EQ(outfits::ConditionText(c.mode, 100, p, false), c.english) << "mode " << c.mode;
        EXPECT_EQ(outfits::ConditionText(c.mode, 100, p, true), c.chinese) << "mode " << c.mode;
        // Mode 11 has a counter too, although its text names only the stage and leaves the
        // progress out.
        EXPECT_EQ(outfits::GoalCounter(c.mode).has_value(), c.mode > 2) << "mode " << c.mode;
    }
    EXPECT_EQ(outfits::ProgressText(37, 100), p);
}

TEST_F(WardrobeScreen, AKillGoalShowsItsProgressAndUnlocksOnceReached) {
    // Outfit 4: 50 kills.
    OpenWardrobe();
    // The reference is taken before the refresh below and read after it, so initOutfitsGoodsItem()
    // must update the existing tile and not replace it.
    OutfitsGoodsItem& biker = *Wardrobe().GetOutfitsItem(4);
    EXPECT_EQ(Text(OutfitTile(4) + "/ProgressBar/progressLabel"), "0/50");
    Click(OutfitTile(4));
    EXPECT_EQ(Text("UINode/OutfitsView/ScrollViewP/InfoLabel"), "kill 50 enemies[ffe935](0/50)[-]");
    EXPECT_TRUE(Wardrobe().ExperienceBtn()->ActiveSelf());
    Run().SetKillNum(50);
    // A new kill count does not reach the wardrobe by itself here; this call makes it check the
    // goals again.
    Wardrobe().initOutfitsGoodsItem();
    EXPECT_TRUE(biker.IsUnLock());
    // Reaching the goal makes the outfit owned and badged as new, but does not put it on: the
    // state is HAVE, not USE.
    EXPECT_EQ(OutfitState(4), DataConfig::HAVE);
    EXPECT_EQ(Wardrobe().NewOutfitsID(), 4);
}

TEST_F(WardrobeScreen, BuyingWithExactlyThePriceLeavesNoCoins) {
    // Outfit 5 is for sale at 300.
    Run().SetCoinNum(300);
    OpenWardrobe();
    Click(OutfitTile(5));
    EXPECT_EQ(Text("UINode/OutfitsView/BuyBtn/PLabel"), "300");
    Click("UINode/OutfitsView/BuyBtn");
    EXPECT_EQ(Run().CoinNum(), 0);
    // A purchase also puts the outfit on at once, in the save and on the player's sprite.
    EXPECT_EQ(OutfitState(5), DataConfig::USE);
    EXPECT_EQ(Run().player->GetComponent<engine::Sprite>()->SpriteName(), "juese_5");
}

TEST_F(WardrobeScreen, WearingSevenThenTappingEightTakesSevenOff) {
    Save().SetOutfitsGoodsAData(7, DataConfig::USE);
    Save().SetOutfitsGoodsAData(8, DataConfig::HAVE);
    OpenWardrobe();
    Click(OutfitTile(8));
    EXPECT_EQ(OutfitState(7), DataConfig::HAVE);
    // The default of 0 cannot pass for 7, so the key must really have been written.
    EXPECT_EQ(engine.Store().GetInt(SaveKeys::LAST_USE_OUTFITS_ID, 0), 7);
    EXPECT_EQ(OutfitState(8), DataConfig::USE);
}

TEST_F(WardrobeScreen, RandomUnlockNeverDrawsTheLastLockedTileAndLastsPointThreeASecondEachPlusOne) {
    // Page 2 (outfits 19-27), three of them locked.
    for (int id = 19; id <= 27; ++id) Save().SetOutfitsGoodsAData(id, DataConfig::HAVE);
    // The whole page was made owned first, so these three are its only locked tiles and the length
    // of the draw is known.
    for (int id : {20, 23, 26}) Save().SetOutfitsGoodsAData(id, DataConfig::NO_HAVE);
    Run().SetCoinNum(1000);
    OpenWardrobe();
    Wardrobe().SetNowPageNum(2);
    Click("UINode/OutfitsView/UnLockRandomBtn");
    // The second click falls within the running draw and must cost nothing: 1000 - 500 leaves 500,
    // while a second payment would leave 0.
    Click("UINode/OutfitsView/UnLockRandomBtn");
    EXPECT_EQ(Run().CoinNum(), 500);
    // Three locked tiles at 0.3 s each plus 1 s make 1.9 s. The draw must still run two frames
    // before that and be over one frame after it.
    RunFor(1.9 - 2 * dt);
    EXPECT_TRUE(Wardrobe().IsDrawing());
    RunFor(3 * dt);
    EXPECT_FALSE(Wardrobe().IsDrawing());
    EXPECT_EQ(OutfitState(26), DataConfig::NO_HAVE);
    // Either of the first two locked tiles may win, so the sum asks for exactly one of them.
    EXPECT_EQ((OutfitState(20) == DataConfig::HAVE) + (OutfitState(23) == DataConfig::HAVE), 1);
}

}  // namespace
}  // namespace game::test
