/*
 * Counts finished levels from the controller's current level and tests gun unlock amounts against
 * them.
 */
#include "game/meta/BlackListGuns.h"

#include "game/data/DataConfig.h"
#include "game/run/GameController.h"

namespace game::guns {

int LevelsDone() {
    const GameController* gc = GameController::_instance.Get();
    return gc ? gc->Level() - 1 : 0;
}

bool BlackListWon(int mode, int value) {
    if (mode != static_cast<int>(DataConfig::UNLOCK_NUM::KillBoss) || value <= 0) return false;
    // Whole division: with `value` 5, level 5 gives 4 / 5 = 0, level 6 gives 1.
    return LevelsDone() / value >= 1;
}

bool BlackListWon(int id) {
    const GunUnlockData* unlock = DataConfig::Instance().GunUnlockAt(id);
    return unlock && BlackListWon(unlock->unlockModeNum, unlock->unlockValue);
}

}  // namespace game::guns
