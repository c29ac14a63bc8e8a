#pragma once
#include <nlohmann/json_fwd.hpp>

namespace game {

// What the bot earned on each reward path since its last run line.
struct RewardTally {
    int freeHelmets = 0;    // helmets granted by the helmet offers' videos
    int treasureCoins = 0;  // the treasure-box button's coins
    int wheelSpins = 0;
    int wheelCoins = 0;
    int drawSpins = 0;  // lucky-draw spins that stopped
    int drawCoins = 0;
    int drawGuns = 0;
    int goalsClaimed = 0;
    int goalPoints = 0;

    nlohmann::ordered_json ToJson() const;
};

}  // namespace game
