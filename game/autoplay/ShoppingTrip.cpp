/*
 * Plays a shopping visit as a chain of coroutines that queue clicks and drags and wait out the
 * screens' animations. Update starts Visit on the host component at most once per scene, and Visit
 * runs the gun shop first and then the wardrobe with the coins that remain. Both follow one path:
 * open the screen, list what is affordable and still locked, pick one entry at random, turn to its
 * page, press the button and leave. Every wait can outlast a controller, so the code looks the
 * shop objects up again after waiting. Spending and unlocks are measured by comparing totals
 * before and after, and add up until they are taken.
 */
#include "game/autoplay/ShoppingTrip.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Clickable.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/meta/GoodsLook.h"
#include "game/meta/OutfitsCtrl.h"
#include "game/meta/ShopCtrl.h"
#include "game/run/GameController.h"

namespace game {
namespace {

constexpr float SCREEN_OPEN_SECONDS = 0.8f;
// Counted in frames, not seconds: ten seconds at 60 frames a second, longer when frames are
// slower.
constexpr int OPEN_WAIT_FRAMES = 600;
constexpr float PAGE_TURN_SECONDS = 0.7f;
constexpr float DRAG_SECONDS = 0.25f;
constexpr float DRAG_HALF_WIDTH = 250;
constexpr float DRAG_HEIGHT = 100;

// Gun shop pages with a random unlock, and their prices.
struct PagePrice {
    // Counted from 0, while item ids count from 1.
    int page;
    int price;
};
constexpr PagePrice SHOP_PAGES[] = {{0, 250}, {3, 500}, {4, 750}, {5, 750}};
constexpr PagePrice WARDROBE_PAGES[] = {{2, 500}, {3, 750}, {4, 1000}};
constexpr int CHEAPEST_GUN = 250;
// Below the lowest wardrobe page price, so a balance of 100 to 499 can only go to an outfit that
// is for sale by itself.
constexpr int CHEAPEST_OUTFIT = 100;

int Coins() {
    GameController* gc = GameController::_instance.Get();
    return gc ? gc->CoinNum() : 0;
}

template <class States>
int Locked(const States& states) {
    int n = 0;
    for (int state : states) n += state == DataConfig::NO_HAVE ? 1 : 0;
    return n;
}

int LockedItems() {
    const GameSave* save = GameSave::_instance.Get();
    return save ? Locked(save->GunGoodsAData()) + Locked(save->OutfitsGoodsAData()) : 0;
}

// The states must hold at least PAGE_SIZE * (page + 1) entries, since the index is not checked.
template <class States>
bool PageHasLocked(const States& states, int page) {
    for (int i = 0; i < goods::PAGE_SIZE; ++i) {
        if (states[goods::PAGE_SIZE * page + i] == DataConfig::NO_HAVE) return true;
    }
    return false;
}

// Pop-ups the bot's other hands deal with; the trip waits for them to go.
constexpr const char* POP_UPS[] = {"UINode/AdScreen",
                                   "UINode/TipBoxView",
                                   "UINode/MessageBox",
                                   "UINode/LuckdrawView",
                                   "UINode/TurntableCtrl/TurntableView",
                                   "UINode/VideoLoadingView"};
constexpr int POP_UP_WAIT_FRAMES = 60 * 60;

// A view already marked for destruction counts as gone although it exists until the frame ends,
// which is why PopUpsGone waits one frame more.
bool PopUpShown() {
    GameController* gc = GameController::_instance.Get();
    if (!gc) return false;
    for (const char* path : POP_UPS) {
        const engine::GameObject* view = gc->engine().FindObject(path);
        if (view && view->ActiveInHierarchy() && !view->IsDestroyPending()) return true;
    }
    return false;
}

// The click is only queued, so callers must wait before they look for its effect.
void Click(const std::string& path) {
    if (GameController* gc = GameController::_instance.Get()) gc->engine().GetInput().QueueClick(path);
}

// Tells whether a press would do anything: the object must exist, be active in the hierarchy and
// carry a Clickable that accepts input.
bool Live(engine::Engine& engine, const std::string& path) {
    const engine::GameObject* object = engine.FindObject(path);
    const auto* button = object ? object->GetComponent<engine::Clickable>() : nullptr;
    return button && object->ActiveInHierarchy() && button->Interactable();
}

// Subtracting 1 before dividing keeps the last item of a page on that page: id PAGE_SIZE lies on
// Page0 and PAGE_SIZE + 1 on Page1.
std::string Tile(const char* pages, const char* prefix, int id) {
    return std::string(pages) + "Page" + std::to_string((id - 1) / goods::PAGE_SIZE) + "/" + prefix +
           std::to_string(id);
}

std::string GunTile(int id) {
    return Tile("UINode/ShopView/ScrollViewP/ScrollView/", "Gun", id);
}

std::string OutfitTile(int id) {
    return Tile("UINode/OutfitsView/ScrollViewP/ScrollView/", "Outfit", id);
}

// Marks the end of a visit however its routine ends.
struct Busy {
    // Refers to the trip's own busy_, so the ShoppingTrip must outlive the routine.
    bool& flag;
    ~Busy() { flag = false; }
};

}  // namespace

// busy_ is tested before visited_, so a NewScene call during a visit cannot start a second one.
// visited_ is set before the coin check, so a scene entered with too few coins is not tried again
// when coins come in later.
bool ShoppingTrip::Update(engine::Component& host, GameController& game) {
    if (busy_) return true;
    if (visited_) return false;
    visited_ = true;
    const ShopCtrl* shop = game.shopCtrl.Get();
    const OutfitsCtrl* wardrobe = game.outfitsCtrl.Get();
    if (!shop || !wardrobe || game.CoinNum() < CHEAPEST_OUTFIT) return false;
    // Set before the routine starts: should the routine end at once, Busy's reset must come last,
    // or the run would wait forever.
    busy_ = true;
    host.StartRoutine(Visit(host));
    return true;
}

// Reading empties the counter, so a second call in a row returns 0 and no spending is reported
// twice.
int ShoppingTrip::TakeCoinsSpent() {
    const int n = coinsSpent_;
    coinsSpent_ = 0;
    return n;
}

int ShoppingTrip::TakeUnlocks() {
    const int n = unlocks_;
    unlocks_ = 0;
    return n;
}

// Starting with 900 coins and ending with 400 adds 500 to the coins spent. The clamp at 0 keeps a
// balance that grew during the visit from lowering the total. Coins are read again before the
// wardrobe because the gun shop may have used them up.
engine::Routine ShoppingTrip::Visit(engine::Component& host) {
    Busy busy{busy_};
    const int coins = Coins();
    const int locked = LockedItems();
    if (coins >= CHEAPEST_GUN) co_await ShopGuns(host);
    if (Coins() >= CHEAPEST_OUTFIT) co_await ShopOutfits(host);
    coinsSpent_ += std::max(0, coins - Coins());
    unlocks_ += std::max(0, locked - LockedItems());
}

// A closed pop-up lingers until its frame ends; a stuck one is waited for a minute at most.
engine::Routine ShoppingTrip::PopUpsGone() {
    for (int frames = 0; frames < POP_UP_WAIT_FRAMES && PopUpShown(); ++frames) co_await engine::NextFrame{};
    co_await engine::NextFrame{};
}

// Clicks a start-screen button and waits for its screen to finish opening
// (an interstitial may come first; the bot watches it meanwhile).
engine::Routine ShoppingTrip::OpenScreen(const char* button, std::function<bool()> open) {
    co_await PopUpsGone();
    Click(button);
    // When the frames run out the routine goes on regardless, so a caller cannot take its return
    // as proof that the screen opened.
    for (int frames = 0; frames < OPEN_WAIT_FRAMES && !open(); ++frames) co_await engine::NextFrame{};
    co_await engine::WaitSeconds{SCREEN_OPEN_SECONDS};
}

// Taps the badged item (it puts the badge away; an owned outfit is put on), then closes.
engine::Routine ShoppingTrip::LeaveScreen(std::string badgedTile, const char* close) {
    co_await PopUpsGone();
    // An empty name means nothing new was won, and the screen is just closed.
    if (!badgedTile.empty()) {
        Click(badgedTile);
        co_await engine::WaitSeconds{0.2f};
    }
    Click(close);
    co_await engine::WaitSeconds{PAGE_TURN_SECONDS};
}

// Drags one page at a time and does nothing when from equals to. Going from 0 to 3 takes three
// drags from x = 250 to x = -250, each with a wait of 0.95 s so that the page settles before the
// next.
engine::Routine ShoppingTrip::TurnToPage(engine::Component& host, int from, int to) {
    engine::Input& input = host.engine().GetInput();
    for (int page = from; page != to; page += to > from ? 1 : -1) {
        // A finger pulls the next page in from the right, or the last one from the left.
        const float side = to > from ? 1.0f : -1.0f;
        input.QueueDrag({side * DRAG_HALF_WIDTH, DRAG_HEIGHT, 0}, {-side * DRAG_HALF_WIDTH, DRAG_HEIGHT, 0},
                        DRAG_SECONDS);
        co_await engine::WaitSeconds{DRAG_SECONDS + PAGE_TURN_SECONDS};
    }
}

engine::Routine ShoppingTrip::ShopGuns(engine::Component& host) {
    engine::Engine& engine = host.engine();
    std::function<bool()> open = [] { return ShopCtrl::_instance && ShopCtrl::_instance->IsOpen(); };
    co_await OpenScreen(SHOP_BUTTON, open);
    const GameSave* save = GameSave::_instance.Get();
    // The controller or the save may have gone during the wait; without either there is nothing to
    // choose from.
    if (!ShopCtrl::_instance || !save) co_return;
    std::vector<PagePrice> choices;
    for (const PagePrice& p : SHOP_PAGES) {
        // With 600 coins only pages 0 and 3 can qualify, and each only while it still has a locked
        // gun.
        if (p.price <= Coins() && PageHasLocked(save->GunGoodsAData(), p.page)) choices.push_back(p);
    }
    if (!choices.empty()) {
        const PagePrice chosen = choices[static_cast<std::size_t>(random_.Range(0, static_cast<int>(choices.size())))];
        co_await TurnToPage(host, ShopCtrl::_instance ? ShopCtrl::_instance->NowPageNum() : 0, chosen.page);
        const std::string button = "UINode/ShopView/UnLockRandomBtn";
        // All draws stay on the chosen page. The button's own state is checked before each one and
        // ends the loop early when it no longer accepts a press.
        for (int draw = 0; draw < DRAWS_PER_VISIT && ShopCtrl::_instance && Live(engine, button); ++draw) {
            co_await PopUpsGone();
            Click(button);
            // Gives the queued click time to start the draw; without it IsDrawing could still be
            // false and the wait below would end at once.
            co_await engine::WaitSeconds{0.2f};
            while (ShopCtrl::_instance && ShopCtrl::_instance->IsDrawing()) co_await engine::NextFrame{};
            // The flashes end after the winner is chosen.
            co_await engine::WaitSeconds{0.4f};
        }
    }
    // The new gun is in hand already.
    ShopCtrl* shop = ShopCtrl::_instance.Get();
    std::string badged;
    // Read only after the draws, so it names the latest gun; a number of 0 or less leaves the name
    // empty.
    if (shop && shop->NewGunNum() > 0) badged = GunTile(shop->NewGunNum());
    co_await LeaveScreen(badged, SHOP_CLOSE);
}

// Works like ShopGuns, but single outfits compete with the page unlocks, and a visit makes one
// purchase at most.
engine::Routine ShoppingTrip::ShopOutfits(engine::Component& host) {
    engine::Engine& engine = host.engine();
    std::function<bool()> open = [] { return OutfitsCtrl::_instance && OutfitsCtrl::_instance->IsOpen(); };
    co_await OpenScreen(WARDROBE_BUTTON, open);
    const GameSave* save = GameSave::_instance.Get();
    if (!OutfitsCtrl::_instance || !save) co_return;
    // What the coins buy: an outfit for sale, or a random unlock of a page.
    struct Choice {
        int page;
        int outfit;  // 0: the page's random unlock
    };
    std::vector<Choice> choices;
    const DataConfig& tables = DataConfig::Instance();
    for (int id = 1; id <= goods::ITEM_NUM; ++id) {
        const SkinUnlockData* row = tables.SkinUnlockAt(id);
        // Only rows in Buy mode have their unlockValue compared with the coins. The saved states
        // count from 0, hence id - 1.
        if (row && row->unlockModeNum == static_cast<int>(DataConfig::UNLOCK_NUM::Buy) &&
            save->OutfitsGoodsAData()[id - 1] == DataConfig::NO_HAVE && row->unlockValue <= Coins()) {
            choices.push_back({(id - 1) / goods::PAGE_SIZE, id});
        }
    }
    // A page adds one entry however many locked outfits it holds, the same as one outfit for sale.
    for (const PagePrice& p : WARDROBE_PAGES) {
        if (p.price <= Coins() && PageHasLocked(save->OutfitsGoodsAData(), p.page)) choices.push_back({p.page, 0});
    }
    if (!choices.empty()) {
        const Choice chosen = choices[static_cast<std::size_t>(random_.Range(0, static_cast<int>(choices.size())))];
        co_await TurnToPage(host, OutfitsCtrl::_instance ? OutfitsCtrl::_instance->NowPageNum() : 0, chosen.page);
        if (chosen.outfit > 0) {
            // The tile is tapped first to select the outfit, and the pause lets the buy button
            // catch up before it is tested.
            Click(OutfitTile(chosen.outfit));
            co_await engine::WaitSeconds{0.3f};
            if (Live(engine, "UINode/OutfitsView/BuyBtn")) Click("UINode/OutfitsView/BuyBtn");
            co_await engine::WaitSeconds{0.2f};
        } else if (Live(engine, "UINode/OutfitsView/UnLockRandomBtn")) {
            Click("UINode/OutfitsView/UnLockRandomBtn");
            co_await engine::WaitSeconds{0.2f};
            while (OutfitsCtrl::_instance && OutfitsCtrl::_instance->IsDrawing()) co_await engine::NextFrame{};
            co_await engine::WaitSeconds{0.4f};
        }
    }
    // Looked up again because the waits above may have outlasted the controller.
    OutfitsCtrl* wardrobe = OutfitsCtrl::_instance.Get();
    std::string badged;
    if (wardrobe && wardrobe->NewOutfitsID() > 0) badged = OutfitTile(wardrobe->NewOutfitsID());
    co_await LeaveScreen(badged, WARDROBE_CLOSE);
}

}  // namespace game
