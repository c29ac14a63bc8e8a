/*
 * Turns the figures of one run into an ordered JSON object and then into a single line of text.
 */
#include "game/autoplay/RunReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace game {

nlohmann::ordered_json RunReport::ToJson() const {
    nlohmann::ordered_json line = {
        {"run", run},
        {"end", end},
        {"level", level},
        {"score", score},
        {"turns", turns},
        {"hits", hits},
        {"headshots", headshots},
        {"coins", coins},
        // Milliseconds are plenty, and keep the line short.
        {"seconds", std::round(seconds * 1000) / 1000},
        {"coinsSpent", coinsSpent},
        {"unlocks", unlocks},
    };
    // Without rewards the key is absent, not null.
    if (rewards) line["rewards"] = rewards->ToJson();
    return line;
}

std::string RunReport::ToLine() const {
    // Indent -1 keeps everything on one line; invalid UTF-8 is replaced, where dump would
    // otherwise throw.
    return ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace game
