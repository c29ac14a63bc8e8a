#include "game/combat/Boss.h"

namespace game {

void Boss::Awake() {}
void Boss::VisitFields(engine::FieldVisitor& v) {
    v("gunID", gunID);
    v("hp", hp);
    v("maxHp", maxHp);
    v("bossID", bossID);
    v("isDie", isDie);
    v("isHitHead", isHitHead);
    v("beHitNum", beHitNum);
    v("bossIcon", bossIcon);
    v("gunIcon", gunIcon);
    v("isGunCollection", isGunCollection);
}
void Boss::initHp(int _hp) {
    hp = _hp;
    maxHp = _hp;
}
void Boss::setBossID(int _bossID) { bossID = _bossID; }
void Boss::init() {}
void Boss::ShootPlayer() {}
void Boss::UpTheSteps() {}
void Boss::HitHead(engine::GameObject&) {}
void Boss::HitBody(engine::GameObject&) {}
void Boss::StartAim() {}
void Boss::shoot() {}
void Boss::RecoilAnima() {}
void Boss::Repel() {}
void Boss::UpdateHpUI() {}
void Boss::CancelCollision() {}
void Boss::DoGunFallDown() {}
float Boss::Facing() const { return gameObject().LocalScale().x < 0 ? -1.0f : 1.0f; }
engine::GameObject* Boss::HeadObject() const { return nullptr; }

}  // namespace game
