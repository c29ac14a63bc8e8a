#pragma once
#include <functional>
#include <string>

#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/time/RoutineRunner.h"

namespace game {

class GameController;

// The bot's visit to the gun shop and the wardrobe on a start screen: it
// spends its coins on random unlocks and purchases and puts on what it won,
// through the clicks and drags a player would make. Its choices come from the
// bot's own generator, never from its skill.
class ShoppingTrip {
public:
    static constexpr const char* SHOP_BUTTON = "UINode/StartView/BtnA/GUNSTOREBtn";
    static constexpr const char* WARDROBE_BUTTON = "UINode/StartView/BtnA/OUTFITSBtn";
    static constexpr const char* SHOP_CLOSE = "UINode/ShopView/CloseBtn";
    static constexpr const char* WARDROBE_CLOSE = "UINode/OutfitsView/CloseBtn";
    // Random unlocks tried on one visit, at most.
    static constexpr int DRAWS_PER_VISIT = 3;

    explicit ShoppingTrip(engine::Random& random) : random_(random) {}

    // On a start screen: true while a visit goes on (the run waits for it).
    // A scene is visited once, and only when the coins buy something there.
    bool Update(engine::Component& host, GameController& game);
    void NewScene() { visited_ = false; }

    // Coins spent and items won since the last call.
    int TakeCoinsSpent();
    int TakeUnlocks();

private:
    engine::Routine Visit(engine::Component& host);
    engine::Routine ShopGuns(engine::Component& host);
    engine::Routine ShopOutfits(engine::Component& host);
    engine::Routine TurnToPage(engine::Component& host, int from, int to);
    static engine::Routine PopUpsGone();
    static engine::Routine OpenScreen(const char* button, std::function<bool()> open);
    // By value: a coroutine keeps its arguments.
    static engine::Routine LeaveScreen(std::string badgedTile, const char* close);

    engine::Random& random_;
    bool visited_ = false;
    bool busy_ = false;
    int coinsSpent_ = 0;
    int unlocks_ = 0;
};

}  // namespace game
