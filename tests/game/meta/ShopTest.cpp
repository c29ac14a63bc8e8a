/*
 * Checks the gun shop: the random unlock and its payment, black-list guns won by level, the "New"
 * badge, the info text of a locked gun, and the page snapping. Most tests prepare the save, open
 * the shop, click, and compare the stored gun state with what the tiles and the gun in hand show,
 * since the two may differ while a draw runs. Level tests write the level to the store and load
 * the scene again, because the guns won are settled as the scene starts. The snapping test calls
 * goods::SnapPage alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/data/LocalizationManager.h"
#include "game/data/SaveKeys.h"
#include "game/meta/GoodsLook.h"
#include "game/meta/GunGoodsItem.h"
#include "tests/game/meta/GoodsFixture.h"

namespace game::test {
namespace {

class GunShop : public GoodsTest {};

constexpr const char* RANDOM_BUTTON = "UINode/ShopView/UnLockRandomBtn";

TEST_F(GunShop, RandomUnlockGivesTheFirstOfTwoLockedGunsAfterATenthOfASecondEach) {
    LockOnFirstPage({4, 7});
    Run().SetCoinNum(250);
    OpenShop();
    EXPECT_EQ(Shop().UnLockRandomPrice(), 250);  // set at opening, no snap needed
    Click(RANDOM_BUTTON);
    EXPECT_EQ(Run().CoinNum(), 0);
    // Saved with the payment; shown only as the flashes end.
    EXPECT_EQ(GunState(4), DataConfig::USE);
    // Two locked guns at 0.1 s each make 0.2 s of flashes. Two frames before the end the save
    // already has gun 4 in use, while its tile is still locked and the player still holds gun 1.
    RunFor(0.2 - 2 * dt);
    EXPECT_FALSE(Shop().GetGunItem(4)->IsUnLock());
    EXPECT_EQ(Gun().gunData.id, 1);
    RunFor(3 * dt);
    EXPECT_TRUE(Shop().GetGunItem(4)->IsUnLock());
    EXPECT_EQ(GunState(4), DataConfig::USE);
    EXPECT_EQ(GunState(7), DataConfig::NO_HAVE);
    EXPECT_EQ(Gun().gunData.id, 4);
    EXPECT_EQ(Shop().NewGunNum(), 4);
}

TEST_F(GunShop, ASecondClickDuringTheDrawPaysNothing) {
    LockOnFirstPage({4, 7});
    Run().SetCoinNum(600);
    OpenShop();
    Click(RANDOM_BUTTON);
    // Calls the handler directly, past the greyed button. After the first payment 350 coins are
    // left, enough for another 250, so only the running draw can stop a second one.
    Shop().ClickUnLockRandom();  // the button greys out; a click that arrives anyway
    RunFor(0.5);
    EXPECT_EQ(Run().CoinNum(), 350);
    EXPECT_EQ(GunState(4), DataConfig::USE);
    EXPECT_EQ(GunState(7), DataConfig::NO_HAVE);
}

TEST_F(GunShop, APageWithNothingLockedTakesNoCoins) {
    LockOnFirstPage({});
    // 300 coins would cover the price of 250, so it is the lack of locked guns that must refuse
    // the draw.
    Run().SetCoinNum(300);
    OpenShop();
    Shop().ClickUnLockRandom();
    RunFor(0.5);
    EXPECT_EQ(Run().CoinNum(), 300);
    EXPECT_FALSE(Shop().IsDrawing());
}

TEST_F(GunShop, ABlackListGunIsLockedAtItsLevelAndOwnedOneLevelLater) {
    // Gun 10 comes with the boss of level 5.
    ASSERT_EQ(DataConfig::Instance().GunUnlockAt(10)->unlockValue, 5);
    // The order matters: the store is kept between the two loads, so level 6 starts from a save in
    // which gun 10 was still locked at level 5.
    for (int level : {5, 6}) {
        engine.Store().SetInt(SaveKeys::LEVEL, level);
        ASSERT_TRUE(engine.Scenes().LoadSceneNow(GameController::SCENE_NAME));
        Frame();
        EXPECT_EQ(GunState(10), level == 5 ? DataConfig::NO_HAVE : DataConfig::HAVE) << "level " << level;
    }
    // The shop announced it, once, and badged it.
    EXPECT_EQ(Save().LastUnlockGunID(), 10);
    EXPECT_EQ(Shop().NewGunNum(), 10);
}

TEST_F(GunShop, ABlackListGunWonAtStartIsOwnedAnnouncedAndBadgedWhileTheShopIsNeverOpened) {
    engine.Store().SetInt(SaveKeys::LEVEL, 6);
    ASSERT_TRUE(engine.Scenes().LoadSceneNow(GameController::SCENE_NAME));
    Frame();
    InstallAds();
    // Nobody has looked at the shop: its tiles are not there.
    EXPECT_FALSE(Shop().TilesBuilt());
    EXPECT_EQ(engine.FindObject(std::string(SHOP_PAGES) + "Page0"), nullptr);
    EXPECT_EQ(GunState(10), DataConfig::HAVE);
    // The shop must answer for a gun's state from data alone, as no tile exists at this point.
    EXPECT_EQ(Shop().TileState(10), DataConfig::HAVE);
    EXPECT_EQ(Shop().NewGunNum(), 10);
    EXPECT_EQ(Save().LastUnlockGunID(), 10);
    const auto boxes = engine.FindAllWithTag("MessageBox");
    ASSERT_EQ(boxes.size(), 1u);
    // Drops all whitespace so that line breaks in the message do not matter. The parameter is an
    // unsigned char because isspace is undefined for negative values.
    auto bare = [](std::string text) {
        text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }),
                   text.end());
        return text;
    };
    // The gun's name in the data is a key; the message shows its localized value.
    const std::string name = LocalizationManager::GetInstance().GetValue(DataConfig::Instance().GunAt(10)->name);
    EXPECT_EQ(bare(boxes[0]->GetComponentInChildren<engine::Label>(true)->Text()), bare("gun " + name + " unlocked"));
    // Opening the shop shows it owned and badged, and announces nothing again.
    Click("UINode/MessageBox/OkBtn");
    OpenShop();
    ASSERT_TRUE(Shop().TilesBuilt());
    GunGoodsItem* tile = Shop().GetGunItem(10);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->IsUnLock());
    // The gun is owned but not equipped: winning it by level gives HAVE, while a random unlock
    // gives USE.
    EXPECT_EQ(tile->BTN_STATE, DataConfig::HAVE);
    EXPECT_TRUE(engine.FindObject(GunTile(10) + "/New")->ActiveSelf());
    EXPECT_EQ(GunState(10), DataConfig::HAVE);
    EXPECT_EQ(Shop().NewGunNum(), 10);
}

TEST_F(GunShop, TappingTheEquippedGunOnlyClearsTheNewBadge) {
    Shop().SetNewGunNum(5);
    OpenShop();
    Click(GunTile(1));
    EXPECT_EQ(Shop().NewGunNum(), -1);
    // -1 stands for no badge, and it must be stored too; the default of 0 would expose a missing
    // key.
    EXPECT_EQ(engine.Store().GetInt(SaveKeys::NEW_GUN_NUM, 0), -1);
    EXPECT_EQ(GunState(1), DataConfig::USE);
    EXPECT_EQ(Shop().GetGunItem(1)->BTN_STATE, DataConfig::USE);
    EXPECT_EQ(Gun().gunData.id, 1);
}

TEST_F(GunShop, ALockedBlackListGunShowsItsBossLevelUntilThePageChanges) {
    OpenShop();
    Click(GunTile(10));
    EXPECT_EQ(Text("UINode/ShopView/ScrollViewP/InfoLabel"),
              "unlocking condition after\ndefeating the [ffe935]5th level[-] boss");
    EXPECT_FALSE(engine.FindObject("UINode/ShopView/VideoBtn")->ActiveSelf());
    // A finger drags the pages one to the left.
    engine.GetInput().QueueDrag({200, 100, 0}, {-300, 100, 0}, 0.3f);
    // Long enough for the 0.3 s drag and for the pages to come to rest afterwards.
    RunFor(1.2);
    EXPECT_EQ(Shop().NowPageNum(), 1);
    // The page change drops the selection's text and brings back the video button that the locked
    // gun had hidden.
    EXPECT_FALSE(engine.FindObject("UINode/ShopView/ScrollViewP/InfoLabel")->ActiveSelf());
    EXPECT_TRUE(engine.FindObject("UINode/ShopView/VideoBtn")->ActiveSelf());
}

// The page is -x / w rounded with halves to the even number, then held within the pages there are.
// So 1.5 and 2.5 both give page 2, 0.5 gives 0, 2.6 gives 3, and 9 widths stop at page 5, the last
// of six. A small positive x, dragged past the first page, returns to 0.
TEST(ShopPager, HalvesGoToTheEvenNeighbour) {
    constexpr float w = 720;
    struct Case {
        float x;
        int page;
        float target;
    };
    for (const Case& c : {Case{10, 0, 0}, Case{-0.5f * w, 0, 0}, Case{-1.5f * w, 2, -2 * w}, Case{-2.5f * w, 2, -2 * w},
                          Case{-2.6f * w, 3, -3 * w}, Case{-9 * w, 5, -5 * w}}) {
        const goods::PagerStop stop = goods::SnapPage(c.x, w, 6);
        EXPECT_EQ(stop.page, c.page) << "x = " << c.x;
        EXPECT_FLOAT_EQ(stop.x, c.target) << "x = " << c.x;
    }
}

}  // namespace
}  // namespace game::test
