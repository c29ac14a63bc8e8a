#pragma once

namespace game {

// One level of play (resource "Stage_Chance"); level L is row L - 1.
struct StageData {
    int level = 0;   // informational; lookups go by row
    int maxExp = 0;  // experience that fills the bar and calls the boss
    int bossHp = 0;  // hit points of the level's boss
    int bossID = 0;  // 1-based row of the boss table; sprite "boss_<id>"
    int gapMin = 0;  // random gap before the next flight, in 40-unit steps
    int gapMax = 0;
    int maxSNum = 0;               // most steps in one flight
    int bossTreasureBoxRate = 0;   // percent; read from the row of the next level
    int enemyTreasureBoxRate = 0;  // percent; read from the row of the next level

    constexpr bool operator==(const StageData&) const = default;
};

}  // namespace game
