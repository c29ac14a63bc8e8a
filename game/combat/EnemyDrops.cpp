#include "game/combat/Enemy.h"

namespace game {

void Enemy::TestingFallDownCoin() {}
void Enemy::TestingFallDownTreasureBox() {}
void Enemy::ShowOKHelmetView() {}
void Enemy::ShowHelmetView() {}
void Enemy::ShowGunView() {}
void Enemy::HeadHaemorrhageEffect() {}
void Enemy::BodyHaemorrhageEffect() {}
void Enemy::HeadBloodLightEffect() {}
void Enemy::BodyBloodLightEffect() {}

}  // namespace game
