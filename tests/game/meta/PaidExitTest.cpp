// Whatever ends the game between a payment and the end of its show, the next
// start finds what was bought owned (and badged "New"), paid for once; or
// nothing taken at all. The game scene is torn down mid-show and built again
// from the store, as a new start would.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "engine/scene/SceneManager.h"
#include "game/data/DataConfig.h"
#include "game/data/SaveKeys.h"
#include "game/meta/BlackListCtrl.h"
#include "game/meta/GunGoodsItem.h"
#include "game/meta/LuckdrawCtrl.h"
#include "game/meta/OutfitsGoodsItem.h"
#include "game/meta/TurntableCtrl.h"
#include "tests/game/meta/GoodsFixture.h"

namespace game::test {
namespace {

class PaidExit;

// One paid path: what is set up, the player's payment, how long its show
// lasts, and what a start after an exit at `secondsIn` must find.
struct PaidPath {
    const char* name;
    std::function<void(PaidExit&)> arrange;
    std::function<void(PaidExit&)> pay;
    double showSeconds;
    // Called after the scene was rebuilt, with the coins held before paying.
    std::function<void(PaidExit&, int coinsBefore)> expect;
};

struct ExitCase {
    const PaidPath* path;
    // Where in the show the game ends, as a share of it (0: the frame after paying).
    double share;
};

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.path->name << " at " << c.share;
}

class PaidExit : public GoodsTest, public ::testing::WithParamInterface<ExitCase> {
public:
    // The paths below drive the game as the tests of each screen do.
    using GoodsTest::Click;
    using GoodsTest::GunState;
    using GoodsTest::GunTile;
    using GoodsTest::LockOnFirstPage;
    using GoodsTest::OpenShop;
    using GoodsTest::OpenWardrobe;
    using GoodsTest::OutfitState;
    using GoodsTest::OutfitTile;
    using GoodsTest::Wardrobe;
    using PlayTest::DismissTipBoxes;
    using PlayTest::Run;
    using PlayTest::RunUntil;
    using PlayTest::Save;

    // The game ends; the next start reads the store.
    void ExitAndStartAgain() {
        ASSERT_TRUE(engine.Scenes().LoadSceneNow(GameController::SCENE_NAME));
        Frame();
        InstallAds();
        DismissTipBoxes();
        Frame();
    }
    LuckdrawCtrl& Draw() { return *LuckdrawCtrl::Instance(); }
    TurntableCtrl& Wheel() { return *engine.FindObjectOfType<TurntableCtrl>(); }
    // The gun, owned and equipped in the save, its tile owned and badged as the shop opens.
    void ExpectGunShownWon(int gun) {
        EXPECT_EQ(GunState(gun), DataConfig::USE);
        EXPECT_EQ(Shop().NewGunNum(), gun);
        OpenShop();
        GunGoodsItem* tile = Shop().GetGunItem(gun);
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(tile->IsUnLock());
        EXPECT_TRUE(engine.FindObject(GunTile(gun) + "/New")->ActiveSelf());
        EXPECT_EQ(Gun().gunData.id, gun);
    }
    void ExpectOutfitShownWon(int outfit) {
        EXPECT_EQ(Wardrobe().NewOutfitsID(), outfit);
        OpenWardrobe();
        OutfitsGoodsItem* tile = Wardrobe().GetOutfitsItem(outfit);
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(tile->IsUnLock());
        EXPECT_TRUE(engine.FindObject(OutfitTile(outfit) + "/New")->ActiveSelf());
    }
    // Every black-list gun owned but 12 and 15.
    void OfferListGuns() {
        for (int gun = 10; gun <= 27; ++gun)
            Save().SetGunGoodsAData(gun, gun == 12 || gun == 15 ? DataConfig::NO_HAVE : DataConfig::HAVE);
    }
};

const PaidPath kGunUnlock{"gun shop random unlock",
                          [](PaidExit& t) {
                              t.LockOnFirstPage({4, 7});
                              t.Run().SetCoinNum(300);
                              t.OpenShop();
                          },
                          [](PaidExit& t) { t.Click("UINode/ShopView/UnLockRandomBtn"); }, 0.2,
                          [](PaidExit& t, int before) {
                              // Of two locked guns the last is never drawn.
                              EXPECT_EQ(t.Run().CoinNum(), before - 250);
                              EXPECT_EQ(t.GunState(7), DataConfig::NO_HAVE);
                              t.ExpectGunShownWon(4);
                          }};

// A tap on a tile during the flashes takes no badge away from the winner.
const PaidPath kGunUnlockWithATap{"gun shop random unlock, a locked gun tapped during the flashes", kGunUnlock.arrange,
                                  [](PaidExit& t) {
                                      t.Click("UINode/ShopView/UnLockRandomBtn");
                                      t.Click(PaidExit::GunTile(7));
                                  },
                                  0.2, kGunUnlock.expect};

const PaidPath kOutfitUnlock{"wardrobe random unlock",
                             [](PaidExit& t) {
                                 for (int id = 19; id <= 27; ++id) t.Save().SetOutfitsGoodsAData(id, DataConfig::HAVE);
                                 for (int id : {20, 23, 26}) t.Save().SetOutfitsGoodsAData(id, DataConfig::NO_HAVE);
                                 t.Run().SetCoinNum(600);
                                 t.OpenWardrobe();
                                 t.Wardrobe().SetNowPageNum(2);
                             },
                             [](PaidExit& t) { t.Click("UINode/OutfitsView/UnLockRandomBtn"); }, 1.9,
                             [](PaidExit& t, int before) {
                                 EXPECT_EQ(t.Run().CoinNum(), before - 500);
                                 EXPECT_EQ(t.OutfitState(26), DataConfig::NO_HAVE);
                                 const int won = t.OutfitState(20) == DataConfig::HAVE ? 20 : 23;
                                 EXPECT_EQ(t.OutfitState(won), DataConfig::HAVE);
                                 EXPECT_EQ(t.OutfitState(won == 20 ? 23 : 20), DataConfig::NO_HAVE);
                                 t.ExpectOutfitShownWon(won);
                             }};

const PaidPath kOutfitPurchase{"outfit purchase",
                               [](PaidExit& t) {
                                   t.Run().SetCoinNum(350);
                                   t.OpenWardrobe();
                                   t.Click(PaidExit::OutfitTile(5));  // for sale at 300
                               },
                               [](PaidExit& t) { t.Click("UINode/OutfitsView/BuyBtn"); }, 0,
                               [](PaidExit& t, int before) {
                                   EXPECT_EQ(t.Run().CoinNum(), before - 300);
                                   EXPECT_EQ(t.OutfitState(5), DataConfig::USE);
                               }};

// The first spin is paid for by the list it ends: an exit before it stops
// leaves the list unrewarded, to be drawn again, and nothing given.
const PaidPath kDrawFirstSpin{"lucky draw first spin", [](PaidExit& t) { t.OfferListGuns(); },
                              [](PaidExit& t) { t.Draw().CreateView(); }, 2.0,
                              [](PaidExit& t, int before) {
                                  EXPECT_EQ(t.Run().CoinNum(), before);
                                  EXPECT_EQ(t.GunState(12), DataConfig::NO_HAVE);
                                  EXPECT_EQ(t.GunState(15), DataConfig::NO_HAVE);
                                  EXPECT_FALSE(BlackListCtrl::Instance()->GetIsComplietReceive());
                              }};

// The second spin is paid for by its video, and the list is marked received
// at the first stop: its prize is owed whatever happens during the spin.
const PaidPath kDrawSecondSpin{
    "lucky draw second spin",
    [](PaidExit& t) {
        t.OfferListGuns();
        t.Draw().CreateView();
        ASSERT_TRUE(t.RunUntil([&] { return t.Draw().STATE_LUCKDRAW == LuckdrawCtrl::STATE_Complet_First; }, 15));
        t.DismissTipBoxes();
    },
    [](PaidExit& t) { t.Draw().SuccessSpinAgain(); }, 2.0,
    [](PaidExit& t, int before) {
        const int gained = t.Run().CoinNum() - before;
        const int gun = t.GunState(12) == DataConfig::USE ? 12 : 15;
        if (gained == 0) {
            t.ExpectGunShownWon(gun);
        } else {
            EXPECT_TRUE(std::set<int>({25, 50, 75}).count(gained)) << gained;
            EXPECT_EQ(t.GunState(12), DataConfig::NO_HAVE);
            EXPECT_EQ(t.GunState(15), DataConfig::NO_HAVE);
        }
        // Paid once: a further start gives nothing more.
        const int coins = t.Run().CoinNum();
        t.ExitAndStartAgain();
        EXPECT_EQ(t.Run().CoinNum(), coins);
    }};

const PaidPath kWheel{"prize wheel",
                      [](PaidExit& t) {
                          t.Save().SetTurntableFreeNum(3);
                          t.Click("UINode/StartView/BtnA/TurntableBtn");
                      },
                      [](PaidExit& t) { t.Wheel().SuccessFree(); }, 1.0,
                      [](PaidExit& t, int before) {
                          EXPECT_EQ(t.Save().TurntableFreeNum(), 2);
                          EXPECT_TRUE(std::set<int>({20, 30, 100, 80, 40}).count(t.Run().CoinNum() - before))
                              << t.Run().CoinNum() - before;
                      }};

TEST_P(PaidExit, TheNextStartFindsThePrizeWithItsPaymentOrNeither) {
    const PaidPath& path = *GetParam().path;
    // Away from level 6 the first spin never stops on the gun, and the start screen opens no draw.
    engine.Store().SetInt(SaveKeys::LEVEL, 2);
    ExitAndStartAgain();
    path.arrange(*this);
    const int before = Run().CoinNum();
    path.pay(*this);
    RunFor(path.showSeconds * GetParam().share + dt);
    ExitAndStartAgain();
    path.expect(*this, before);
}

INSTANTIATE_TEST_SUITE_P(Paths, PaidExit,
                         ::testing::Values(ExitCase{&kGunUnlock, 0}, ExitCase{&kGunUnlock, 0.5},
                                           ExitCase{&kGunUnlockWithATap, 0.5}, ExitCase{&kOutfitUnlock, 0},
                                           ExitCase{&kOutfitUnlock, 0.6}, ExitCase{&kOutfitPurchase, 0},
                                           ExitCase{&kDrawFirstSpin, 0.5}, ExitCase{&kDrawSecondSpin, 0},
                                           ExitCase{&kDrawSecondSpin, 0.7}, ExitCase{&kWheel, 0.5}));

}  // namespace
}  // namespace game::test
