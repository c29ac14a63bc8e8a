#include "game/combat/Boss.h"

namespace game {

void Boss::VisitFields(engine::FieldVisitor& v) {
    v("gunID", gunID);
    v("hp", hp);
    v("maxHp", maxHp);
    v("bossID", bossID);
    v("isDie", isDie);
    v("isHitHead", isHitHead);
    v("beHitNum", beHitNum);
    v("bossIcon", bossIcon);
    v("isGunCollection", isGunCollection);
}

void Boss::initHp(int _hp) {
    hp = _hp;
    maxHp = _hp;
}

void Boss::setBossID(int _bossID) {
    bossID = _bossID;
}

// The boss's fight arrives with its own work.
void Boss::init() {}
void Boss::ShootPlayer() {}
void Boss::UpTheSteps() {}
void Boss::HitHead(engine::GameObject& /*bulletT*/) {}
void Boss::HitBody(engine::GameObject& /*bulletT*/) {}
void Boss::StartAim() {}
void Boss::UpdateHpUI() {}

}  // namespace game
