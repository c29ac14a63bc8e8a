#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/DataConfig.h"

namespace game::tables_test {

// Header lines of the seven tables, as the packaged files have them.
inline constexpr std::string_view STAGE_HEADER =
    "level,maxExp,bossHp,bossID,gapMin,gapMax,maxSNum,bossTreasureBoxRate,enemyTreasureBoxRate";
inline constexpr std::string_view BOSS_HEADER = "bossID,name,gunNum,colorNum";
inline constexpr std::string_view GUN_HEADER =
    "id,name,angleOfRotationNum,speedOfUpRotationNum,speedOfDownRotationNum,shootBuLLetsNum,oneBulletDamageValue,"
    "lengthOfGunLine,shotOrContinu,bulletSpeed,bulletSpanTimeM,bulletAngle,trailingLength,soundEffectsNum";
inline constexpr std::string_view SKIN_HEADER = "id,name,unlockValue,unlockModeNum";
inline constexpr std::string_view GUN_UNLOCK_HEADER = "id,unlockValue,unlockModeNum";
inline constexpr std::string_view ACHIEVEMENT_HEADER = "name,value";
inline constexpr std::string_view HIT_AND_KILL_HEADER = "id,kill,killValue,shootHead,shootHeadValue,level,levelValue";

// Every table present and empty, so one table can be set and the rest load cleanly.
inline DataConfig::Texts EmptyTexts() {
    DataConfig::Texts t;
    t.stage = std::string(STAGE_HEADER) + "\n";
    t.boss = std::string(BOSS_HEADER) + "\n";
    t.gun = std::string(GUN_HEADER) + "\n";
    t.skinUnlock = std::string(SKIN_HEADER) + "\n";
    t.gunUnlock = std::string(GUN_UNLOCK_HEADER) + "\n";
    t.achievement = std::string(ACHIEVEMENT_HEADER) + "\n";
    t.hitAndKill = std::string(HIT_AND_KILL_HEADER);
    return t;
}

// Collects log lines of one level while it lives.
class TableLog {
public:
    explicit TableLog(engine::LogLevel level = engine::LogLevel::Error)
        : sink_([this, level](engine::LogLevel l, std::string_view line) {
              if (l == level) lines.emplace_back(line);
          }) {}

    std::vector<std::string> lines;

private:
    engine::ScopedLogSink sink_;
};

}  // namespace game::tables_test
