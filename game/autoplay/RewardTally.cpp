/*
 * Turns the reward counters into a JSON object, grouping each path's related counts in a nested
 * object; the ordered type keeps the keys as listed.
 */
#include "game/autoplay/RewardTally.h"

#include <nlohmann/json.hpp>

namespace game {

nlohmann::ordered_json RewardTally::ToJson() const {
    return {
        {"helmets", freeHelmets},
        {"treasureBox", treasureCoins},
        {"wheel", {{"spins", wheelSpins}, {"coins", wheelCoins}}},
        {"luckdraw", {{"spins", drawSpins}, {"coins", drawCoins}, {"guns", drawGuns}}},
        {"goals", {{"claimed", goalsClaimed}, {"points", goalPoints}}},
    };
}

}  // namespace game
