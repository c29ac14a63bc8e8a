#include "engine/Engine.h"
#include "game/combat/Enemy.h"
#include "game/combat/GunController.h"
#include "game/combat/OpponentDrops.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/run/GameController.h"
#include "game/ui/AudioCtrl.h"

namespace game {
namespace {

// Every fifth enemy to die pays a coin.
constexpr int kCoinEvery = 5;
constexpr int kBodyDrops = 4;
constexpr int kHeadDropsMin = 10;
constexpr int kHeadDropsMax = 14;
constexpr FlashShape kBodyFlash{1, 2.5f, 0.3f};
constexpr FlashShape kHeadFlash{2, 3.5f, 0.3f};
// After three level-ups in a run, the first enemy of the level brings a helmet.
constexpr int kHelmetLevelUps = 3;

}  // namespace

void Enemy::TestingFallDownCoin() {
    GameSave* save = GameSave::_instance.Get();
    if (!save || isFallDownCoin) return;
    // The kill being made is not counted yet: the fifth enemy finds four.
    if (save->DieEnemyNum() % kCoinEvery != kCoinEvery - 1) return;
    isFallDownCoin = true;
    PlaceCoin(gameObject(), coinPrefabs, 1);
}

void Enemy::TestingFallDownTreasureBox() {
    GameController* gc = GameController::_instance.Get();
    GameSave* save = GameSave::_instance.Get();
    if (!gc || !save) return;
    const int rate = DataConfig::Instance().NextStageFor(gc->Level()).enemyTreasureBoxRate;
    const float draw = engine().Rng().Range(0.0f, 1.0f);

    GunController* gunman = GunController::_instance.Get();
    const bool helmetsShort = !gunman || gunman->PlayerHelmetNum() < DataConfig::HELMET_MAX;
    // A run's first kill always brings a helmet, whatever the gunman wears and
    // however many boxes the level has had.
    const bool helmetDue =
        save->KillNumOfInnings() == 1 || (save->AddLevelOfInnings() == kHelmetLevelUps && enemyID == 1 && helmetsShort);
    const char* popUp = nullptr;
    if (helmetDue) {
        if (isFallDownTreasureBoxNow) return;
        popUp = kOKHelmetPopUp;
    } else {
        popUp = ChooseRandomBox(rate, draw, isFallDownTreasureBoxNow, engine().Rng());
        if (!popUp) return;
    }
    isFallDownTreasureBoxNow = true;
    DropTreasureBox(gameObject(), treasureBoxPrefabs);
    Invoke(popUp, kPopUpDelay);
}

void Enemy::ShowOKHelmetView() {
    OpenHelmetReward();
}

void Enemy::ShowHelmetView() {
    OpenHelmetReward();
}

void Enemy::ShowGunView() {
    OpenGunReward();
}

void Enemy::HeadHaemorrhageEffect() {
    if (AudioCtrl* audio = AudioCtrl::Instance()) audio->PlayVoiceHit();
    const int drops = engine().Rng().Range(kHeadDropsMin, kHeadDropsMax + 1);
    StartRoutine(BloodSpurt(engine::Handle<engine::GameObject>(&gameObject()), {bloodNode, bloodSprite}, drops));
}

void Enemy::BodyHaemorrhageEffect() {
    StartRoutine(BloodSpurt(engine::Handle<engine::GameObject>(&gameObject()), {bloodNode, bloodSprite}, kBodyDrops));
}

void Enemy::HeadBloodLightEffect() {
    BloodFlash(gameObject(), {bloodLight, bloodLightSprite}, kHeadFlash);
}

void Enemy::BodyBloodLightEffect() {
    BloodFlash(gameObject(), {bloodLight, bloodLightSprite}, kBodyFlash);
}

}  // namespace game
