// The price of a random unlock on every page of the gun shop and of the
// wardrobe: what the button shows, and what a click takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/meta/GoodsFixture.h"

namespace game::test {
namespace {

class RandomUnlockPrices : public GoodsTest {
protected:
    struct Page {
        int page;
        int price;  // 0: the button is hidden on this page
    };

    // Visits the pages so that each comes after one that shows something
    // else; on a page with a price, coins of exactly that price pay for one
    // draw and leave none.
    template <class Screen>
    void CheckPages(Screen& screen, const std::string& button, const std::vector<Page>& pages) {
        for (const Page& p : pages) {
            SCOPED_TRACE("page " + std::to_string(p.page));
            screen.SetNowPageNum(p.page);
            engine::GameObject* shown = engine.FindObject(button);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->ActiveSelf(), p.price > 0);
            if (p.price == 0) continue;
            EXPECT_EQ(screen.UnLockRandomPrice(), p.price);
            EXPECT_EQ(Text(button + "/Label"), std::to_string(p.price));
            ASSERT_FALSE(screen.LockedTilesOfPage().empty()) << "nothing to win here";
            Run().SetCoinNum(p.price);
            screen.ClickUnLockRandom();
            EXPECT_EQ(Run().CoinNum(), 0);
            ASSERT_TRUE(RunUntil([&] { return !screen.IsDrawing(); }, 5));
        }
    }
};

TEST_F(RandomUnlockPrices, EveryPageOfTheGunShop) {
    OpenShop();
    CheckPages(Shop(), "UINode/ShopView/UnLockRandomBtn",
               {{0, 250}, {1, 0}, {3, 500}, {5, 750}, {2, 0}, {4, 750}, {0, 250}});
}

TEST_F(RandomUnlockPrices, EveryPageOfTheWardrobe) {
    OpenWardrobe();
    CheckPages(Wardrobe(), "UINode/OutfitsView/UnLockRandomBtn",
               {{0, 0}, {4, 1000}, {1, 0}, {3, 750}, {5, 0}, {2, 500}, {4, 1000}, {0, 0}});
}

}  // namespace
}  // namespace game::test
