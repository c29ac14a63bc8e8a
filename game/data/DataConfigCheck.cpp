/*
 * Looks through the filled DataConfig tables for values and references that do not fit together,
 * and returns one text for each problem. It changes nothing, and a problem does not end the check,
 * so a row with several mistakes gives several texts. Stages are matched against bosses, bosses
 * against guns, and the last rank against the rewards of the goal rows, so the tables must be
 * filled before CheckTables runs. loadData calls it after a fresh read and logs its texts as
 * warnings.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/DataConfig.h"

namespace game {

namespace {

// Modes whose unlockValue is divided into a counter.
bool IsThresholdMode(int mode) {
    using M = DataConfig::UNLOCK_NUM;
    // A number that matches no case falls to default, so an unknown mode is reported once as
    // unknown and not a second time for its value.
    switch (static_cast<M>(mode)) {
        case M::Level:
        case M::KillNum:
        case M::PlayNum:
        case M::UnlockGuns:
        case M::ShootHead:
        case M::PlayDays:
        case M::ShootNum:
        case M::BestScore:
        case M::KillBoss:
        case M::ShootHeadOfInnings:
        case M::HaveCoin:
            return true;
        default:
            return false;
    }
}

// index counts the records kept in the table, from 0, so index 0 is shown as row 1. This is not
// the line of the file: the header and the lines a reader skipped are not counted.
std::string Row(std::string_view table, std::size_t index) {
    return std::string(table) + " row " + std::to_string(index + 1);
}

}  // namespace

std::vector<std::string> DataConfig::CheckTables() const {
    std::vector<std::string> problems;
    auto say = [&](std::string text) { problems.push_back(std::move(text)); };

    if (stageData.size() < 2) say(std::string(STAGE_RESOURCE) + ": needs a row for every level and one after the last");
    for (std::size_t i = 0; i < stageData.size(); ++i) {
        const StageData& s = stageData[i];
        const std::string where = Row(STAGE_RESOURCE, i);
        if (s.maxExp <= 0) say(where + ": maxExp must be above 0");
        if (s.bossHp <= 0) say(where + ": bossHp must be above 0");
        // The loader's ranges look at one column at a time; whether the boss exists shows only
        // with both tables at hand.
        if (!BossAt(s.bossID)) say(where + ": bossID " + std::to_string(s.bossID) + " has no BossData row");
        // Two gaps can each be in range and still be the wrong way round: gapMin 30 with gapMax 20
        // passes the loader's 0 to 100 for both and is reported here.
        if (s.gapMin < 0 || s.gapMin > s.gapMax) say(where + ": gapMin must be from 0 to gapMax");
        if (s.maxSNum < 2) say(where + ": maxSNum must be 2 or more");
        if (s.bossTreasureBoxRate < 0 || s.bossTreasureBoxRate > 100)
            say(where + ": bossTreasureBoxRate is not a percentage");
        if (s.enemyTreasureBoxRate < 0 || s.enemyTreasureBoxRate > 100)
            say(where + ": enemyTreasureBoxRate is not a percentage");
    }

    for (std::size_t i = 0; i < bossData.size(); ++i) {
        const BossData& b = bossData[i];
        const std::string where = Row(BOSS_RESOURCE, i);
        if (b.name.empty()) say(where + ": has no name");
        if (!GunAt(b.gunNum)) say(where + ": gunNum " + std::to_string(b.gunNum) + " has no GunData row");
        if (b.colorNum < 1 || b.colorNum > BOSS_COLOR_NUM) say(where + ": colorNum must be from 1 to 6");
    }

    // A wrong count does not end the check; the loop below covers the rows there are. The 54 in
    // the text is written out, so it has to change together with GUN_NUM.
    if (gunData.size() != static_cast<std::size_t>(GUN_NUM))
        say(std::string(GUN_RESOURCE) + ": has " + std::to_string(gunData.size()) + " rows, the game has 54 guns");
    for (std::size_t i = 0; i < gunData.size(); ++i) {
        const GunData& g = gunData[i];
        const std::string where = Row(GUN_RESOURCE, i);
        if (g.name.empty()) say(where + ": has no name");
        if (g.angleOfRotationNum < 1 || g.angleOfRotationNum > 90)
            say(where + ": angleOfRotationNum must be from 1 to 90");
        // Swing and flight times are divided by these.
        if (g.speedOfUpRotationNum <= 0 || g.speedOfDownRotationNum <= 0) say(where + ": swing speeds must be above 0");
        if (g.bulletSpeed <= 0) say(where + ": bulletSpeed must be above 0");
        if (g.shootBuLLetsNum < 1) say(where + ": shootBuLLetsNum must be 1 or more");
        if (g.oneBulletDamageValue < 1) say(where + ": oneBulletDamageValue must be 1 or more");
        if (g.shotOrContinu != 0 && g.shotOrContinu != 1) say(where + ": shotOrContinu must be 0 or 1");
        if (g.bulletSpanTimeM < 0) say(where + ": bulletSpanTimeM must not be negative");
        if (g.soundEffectsNum < 1) say(where + ": soundEffectsNum must be 1 or more");
    }

    if (gunUnlockData.size() != static_cast<std::size_t>(GUN_NUM))
        say(std::string(GUN_UNLOCK_RESOURCE) + ": has " + std::to_string(gunUnlockData.size()) +
            " rows, the game has 54 guns");
    for (std::size_t i = 0; i < gunUnlockData.size(); ++i) {
        const GunUnlockData& u = gunUnlockData[i];
        const std::string where = Row(GUN_UNLOCK_RESOURCE, i);
        if (u.unlockModeNum < UNLOCK_NUM_MIN || u.unlockModeNum > UNLOCK_NUM_MAX)
            say(where + ": unknown unlockModeNum");
        // The loader accepts an unlockValue of 0, so this case is caught here.
        if (u.unlockModeNum == static_cast<int>(UNLOCK_NUM::KillBoss) && u.unlockValue <= 0)
            say(where + ": a KillBoss gun needs a level above 0");
    }

    if (skinUnlockData.size() != static_cast<std::size_t>(OUTFITD_NUM))
        say(std::string(SKIN_UNLOCK_RESOURCE) + ": has " + std::to_string(skinUnlockData.size()) +
            " rows, the game has 54 outfits");
    for (std::size_t i = 0; i < skinUnlockData.size(); ++i) {
        const SkinUnlockData& u = skinUnlockData[i];
        const std::string where = Row(SKIN_UNLOCK_RESOURCE, i);
        if (u.name.empty()) say(where + ": has no name");
        if (u.unlockModeNum < UNLOCK_NUM_MIN || u.unlockModeNum > UNLOCK_NUM_MAX)
            say(where + ": unknown unlockModeNum");
        // A value of 0 is accepted for modes that do not count towards a threshold.
        if (u.unlockValue <= 0 && IsThresholdMode(u.unlockModeNum)) say(where + ": a threshold must be above 0");
    }

    if (achievementData.size() < 2) say(std::string(ACHIEVEMENT_RESOURCE) + ": needs at least two ranks");
    // Starts with the third rank against the second; the first two are not compared. Thresholds of
    // 0, 0, 50, 50 give one problem, for row 4.
    for (std::size_t i = 2; i < achievementData.size(); ++i) {
        if (achievementData[i].second <= achievementData[i - 1].second)
            say(Row(ACHIEVEMENT_RESOURCE, i) + ": rank thresholds must rise");
    }

    if (hitAndKillData.empty()) say(std::string(HIT_AND_KILL_RESOURCE) + ": has no goal rows");
    // Needs 64 bits: three rewards of 1,000,000,000 in a single row already pass the int limit of
    // 2,147,483,647.
    std::int64_t allRewards = 0;
    for (std::size_t i = 0; i < hitAndKillData.size(); ++i) {
        const std::string where = Row(HIT_AND_KILL_RESOURCE, i);
        // HAKD_LEVEL_VALUE is the highest column read below, so a shorter row is left out before
        // HitAndKillAt asks for it. Its rewards are then missing from the sum.
        if (hitAndKillData[i].size() < static_cast<std::size_t>(HAKD_LEVEL_VALUE) + 1) {
            say(where + ": needs 7 columns");
            continue;
        }
        for (const int goal : {HAKD_KILL, HAKD_SHOTHEAD, HAKD_LEVEL}) {
            if (HitAndKillAt(i, goal) <= 0) say(where + ": goals must be above 0");
        }
        for (const int reward : {HAKD_KILL_VALUE, HAKD_SHOTHEAD_VALUE, HAKD_LEVEL_VALUE})
            allRewards += HitAndKillAt(i, reward);
    }
    // The rank screen reads the rank after the current one, so the last rank must stay out of reach.
    if (achievementData.size() >= 2 && achievementData[achievementData.size() - 1].second <= allRewards)
        say(std::string(ACHIEVEMENT_RESOURCE) + ": the last rank must need more points than all goals give (" +
            std::to_string(allRewards) + ")");

    return problems;
}

}  // namespace game
