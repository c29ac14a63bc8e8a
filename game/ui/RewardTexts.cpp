/*
 * Builds the reward sentences from a gun id by joining fixed words, the gun's name and the shot
 * count. Chinese has its own branch; any other language gets the English sentence.
 */
#include "game/ui/RewardTexts.h"

#include "game/data/DataConfig.h"
#include "game/data/GunData.h"
#include "game/data/LocalizationManager.h"

namespace game {
namespace {

// An id without a table entry gives an empty name, so GunWonText returns just "get " in English
// instead of failing.
std::string GunName(int gunID) {
    const GunData* gun = DataConfig::Instance().GunAt(gunID);
    return gun ? gun->name : std::string();
}

bool Chinese() {
    return LocalizationManager::GetInstance().LanguageNum() == LocalizationManager::CHINESE;
}

std::string LocalGunName(int gunID) {
    return LocalizationManager::GetInstance().GetValue(GunName(gunID)) + "枪";
}

}  // namespace

std::string GunWonText(int gunID) {
    if (Chinese()) return "获得 " + LocalGunName(gunID);
    return "get " + GunName(gunID);
}

std::string GunTrialText(int gunID) {
    const std::string shots = std::to_string(DataConfig::EXPERIENCE_NUM);
    if (Chinese()) return "获得 " + LocalGunName(gunID) + "，\n 可开枪" + shots + "次";
    return "get " + GunName(gunID) + " \n shoots for " + shots + " times";
}

std::string HelmetText() {
    return LocalizationManager::GetInstance().GetValue(HELMET_TEXT_KEY);
}

}  // namespace game
