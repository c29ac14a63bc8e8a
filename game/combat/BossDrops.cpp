/*
 * Decides what a boss sheds when it is hit or killed: coins, a treasure box with its delayed
 * pop-up, drops of blood and a flash. The methods pick amounts, counts and shapes, and hand them
 * with the boss's own prefabs and sprite names to the helpers it shares with the enemy. The number
 * of blood drops also depends on the gun the gunman holds.
 */
#include "engine/Engine.h"
#include "game/combat/Boss.h"
#include "game/combat/GunController.h"
#include "game/combat/OpponentDrops.h"
#include "game/data/DataConfig.h"
#include "game/run/GameController.h"
#include "game/ui/AudioCtrl.h"

namespace game {
namespace {

// Every third hit pays a few coins.
constexpr int kCoinEveryHits = 3;
constexpr int kHitCoinMin = 5;
constexpr int kHitCoinMax = 9;
constexpr int kDeathCoinsMin = 3;
constexpr int kDeathCoinsMax = 4;
constexpr int kDeathCoinValue = 10;
constexpr float kDeathCoinSpacing = 20;
// A gun firing several bullets a tap hits many times: each hit bleeds less.
constexpr int kBodyDrops = 4;
constexpr int kBodyDropsVolley = 3;
constexpr int kHeadDropsMin = 5;
constexpr int kHeadDropsMax = 7;
constexpr int kHeadDropsVolley = 4;
constexpr FlashShape kBodyFlash{1, 2.5f, 0.3f};
constexpr FlashShape kHeadFlash{2, 3.5f, 0.4f};

// With no gunman in play the answer is false, so the larger, single-shot drop counts apply.
bool GunFiresVolleys() {
    const GunController* gunman = GunController::_instance.Get();
    return gunman && gunman->gunData.shootBuLLetsNum > 1;
}

}  // namespace

void Boss::TestingFallDownCoin() {
    // Pays when beHitNum is 2, 5, 8 and so on, as one coin worth 5 to 9; the + 1 is there because
    // Range leaves out its upper bound.
    if (beHitNum % kCoinEveryHits != kCoinEveryHits - 1) return;
    PlaceCoin(gameObject(), coinPrefabs, engine().Rng().Range(kHitCoinMin, kHitCoinMax + 1));
}

void Boss::DieFallDownCoin() {
    // Three or four coins, so 30 or 40 in all, laid out at offsets 0, 20, 40 and, with a fourth,
    // 60.
    const int coins = engine().Rng().Range(kDeathCoinsMin, kDeathCoinsMax + 1);
    for (int i = 0; i < coins; ++i)
        PlaceCoin(gameObject(), coinPrefabs, kDeathCoinValue, kDeathCoinSpacing * static_cast<float>(i));
}

void Boss::TestingFallDownTreasureBox() {
    GameController* gc = GameController::_instance.Get();
    if (!gc) return;
    const float draw = engine().Rng().Range(0.0f, 1.0f);
    const int rate = DataConfig::Instance().NextStageFor(gc->Level()).bossTreasureBoxRate;
    const char* popUp = ChooseRandomBox(rate, draw, isFallDownTreasureBoxNow, engine().Rng());
    if (!popUp) return;
    // The gunman's walk-off waits for this box's pop-up.
    isFallDownTreasureBoxNow = true;
    DropTreasureBox(gameObject(), treasureBoxPrefabs);
    // popUp is a method name, so ShowHelmetView and ShowGunView must keep matching the constants
    // in OpponentDrops.h.
    Invoke(popUp, kPopUpDelay);
}

void Boss::ShowHelmetView() {
    OpenHelmetReward();
}

void Boss::ShowGunView() {
    OpenGunReward();
}

void Boss::HeadHaemorrhageEffect() {
    if (AudioCtrl* audio = AudioCtrl::Instance()) audio->PlayVoiceHit();
    // A volley gun gets a fixed count and uses up no random number here.
    const int drops = GunFiresVolleys() ? kHeadDropsVolley : engine().Rng().Range(kHeadDropsMin, kHeadDropsMax + 1);
    StartRoutine(
        BloodSpurt(engine::Handle<engine::GameObject>(&gameObject()), {bloodNode, bloodSprite, bloodTint}, drops));
}

void Boss::BodyHaemorrhageEffect() {
    const int drops = GunFiresVolleys() ? kBodyDropsVolley : kBodyDrops;
    StartRoutine(
        BloodSpurt(engine::Handle<engine::GameObject>(&gameObject()), {bloodNode, bloodSprite, bloodTint}, drops));
}

void Boss::HeadBloodLightEffect() {
    BloodFlash(gameObject(), {bloodLight, bloodLightSprite, bloodTint}, kHeadFlash);
}

void Boss::BodyBloodLightEffect() {
    BloodFlash(gameObject(), {bloodLight, bloodLightSprite, bloodTint}, kBodyFlash);
}

}  // namespace game
