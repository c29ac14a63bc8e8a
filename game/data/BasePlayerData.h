#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// The local player record, sent with every leaderboard request. Its JSON
// members are its fields, in this order.
struct BasePlayerData {
    std::string uId;
    std::int32_t score = 0;
    std::string name;
    std::string icon;
    std::int32_t rank = 0;
    std::int32_t money = 0;
    std::int32_t moneyUnit = 0;
    std::string fbId;
    std::string fbName;
    nlohmann::ordered_map<std::string, std::int32_t> stageScores;

    // The record's JSON text: members in order, no indentation.
    std::string ToString() const;

    bool operator==(const BasePlayerData&) const = default;
};

void to_json(nlohmann::ordered_json& j, const BasePlayerData& data);
// Members may come in any order; unknown ones are ignored, missing or null ones
// keep their defaults. A member of the wrong type throws std::invalid_argument.
void from_json(const nlohmann::ordered_json& j, BasePlayerData& data);

}  // namespace game
