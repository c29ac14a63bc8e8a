#include "game/combat/Boss.h"

namespace game {

void Boss::TestingFallDownCoin() {}
void Boss::DieFallDownCoin() {}
void Boss::TestingFallDownTreasureBox() {}
void Boss::ShowHelmetView() {}
void Boss::ShowGunView() {}
void Boss::HeadHaemorrhageEffect() {}
void Boss::BodyHaemorrhageEffect() {}
void Boss::HeadBloodLightEffect() {}
void Boss::BodyBloodLightEffect() {}

}  // namespace game
