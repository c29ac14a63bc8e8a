#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "game/autoplay/RewardTally.h"

namespace game {

// What the bot tells about one run, printed as one JSON line when the run ends.
struct RunReport {
    // Why a run ended.
    static constexpr const char* END_GAME_OVER = "game over";
    static constexpr const char* END_NO_OPPONENT = "no opponent";  // nobody came to the stairs
    static constexpr const char* END_STOPPED = "stopped";          // the program ended mid-run

    int run = 0;  // counted from 1
    std::string end;
    int level = 0;  // the level reached
    int score = 0;
    int turns = 0;  // shots fired
    int hits = 0;   // shots that struck the opponent
    int headshots = 0;
    int coins = 0;       // coins gained during the run
    double seconds = 0;  // game time the run lasted
    int coinsSpent = 0;  // in the gun shop and the wardrobe, on the start screens of the run
    int unlocks = 0;     // guns and outfits won or bought there
    // What the reward paths paid since the last line (the bot fills it).
    std::optional<RewardTally> rewards;

    nlohmann::ordered_json ToJson() const;  // members in the order above
    // The JSON text on one line, without a line feed.
    std::string ToLine() const;
};

}  // namespace game
