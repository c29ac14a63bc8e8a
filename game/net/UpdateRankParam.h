#pragma once
#include <string>
#include <vector>

#include "game/data/BasePlayerData.h"

namespace game {

// The JSON call's parameters and its answer.
struct UpdateRankParam {
    std::string rankName;
    BasePlayerData info;
};

struct UpdateRankResultParam {
    int selfRank = 0;
    std::vector<BasePlayerData> topN;
};

}  // namespace game
