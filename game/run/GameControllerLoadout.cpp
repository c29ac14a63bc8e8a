#include <string>

#include "engine/Engine.h"
#include "engine/ui/Sprite.h"
#include "game/combat/GunController.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/run/GameController.h"

namespace game {
namespace {

void ShowSprite(engine::GameObject* object, const std::string& name, float shrink) {
    if (!object) return;
    auto* sprite = object->GetComponent<engine::Sprite>();
    if (!sprite) return;
    sprite->SetSpriteName(name);
    sprite->MakePixelPerfect();
    sprite->SetDimensions(sprite->width * shrink, sprite->height * shrink);
}

}  // namespace

void GameController::SetGun(int _id) {
    GunController* gun = gunCtrl.Get();
    if (!gun) return;
    ShowSprite(gun->gunIcon.Get(), "gun_" + std::to_string(_id), 0.7f);
    const GunData* row = DataConfig::Instance().GunAt(_id);
    if (!row) return;
    // Counts from the gunman's next aim.
    gun->SetAngle(static_cast<float>(row->angleOfRotationNum));
    gun->SetShootBulletNum(row->shootBuLLetsNum);
    gun->SetDamage(row->oneBulletDamageValue);
    gun->SetLengthOfGunLine(row->lengthOfGunLine);
    gun->gunData = *row;
}

void GameController::SetOutfits(int _id) {
    ShowSprite(player.Get(), "juese_" + std::to_string(_id), 0.8f);
}

void GameController::ExperienceNewGun(int _id) {
    if (isStartGame) SetActive(bulletBar, true);
    SetExperienceID(_id);
    if (GunController* gun = gunCtrl.Get()) {
        gun->SetExperienceNum(DataConfig::EXPERIENCE_NUM);
        gun->SetIsExperience(true);
    }
    SetGun(_id);
    UpdateUI();
}

void GameController::ExperienceOldGun(int _id) {
    if (isStartGame) SetActive(bulletBar, true);
    SetExperienceID(_id);
    if (GunController* gun = gunCtrl.Get()) gun->SetIsExperience(true);
    SetGun(_id);
}

void GameController::ExperienceGunOver() {
    SetActive(bulletBar, false);
    if (GunController* gun = gunCtrl.Get()) gun->SetIsExperience(false);
    SetGun(GameSave::_instance ? GameSave::_instance->GetGunID() : 1);
}

std::string GameController::FormatTwoTime(int totalSeconds) {
    const int minutes = totalSeconds / 60;
    const int seconds = totalSeconds - 60 * minutes;
    const std::string m = (totalSeconds < 600 ? "0" : "") + std::to_string(minutes);
    const std::string s = (seconds < 10 ? "0" : "") + std::to_string(seconds);
    return m + ":" + s;
}

// The outfit trial, the start screen's marks and the older gun loader arrive
// with the loadout's own work.
void GameController::ExperienceOutfitsTimer() {}
void GameController::OverOutfitsExperience() {}
void GameController::RecoveryOutfitsExperience() {}
void GameController::TestStartViewRedDot() {}
void GameController::TestStartViewProgressBar() {}
void GameController::LoadGunData() {}

}  // namespace game
