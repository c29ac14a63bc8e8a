#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

// The opponent that ends a level. Its fight arrives with its own issue; the
// run controller and the bullets already call these operations.
class Boss : public engine::Component {
public:
    void VisitFields(engine::FieldVisitor& v) override;

    void init();
    void initHp(int _hp);
    void setBossID(int _bossID);
    void ShootPlayer();
    void UpTheSteps();
    void HitHead(engine::GameObject& bulletT);
    void HitBody(engine::GameObject& bulletT);
    void StartAim();
    void UpdateHpUI();

    bool IsHitHead() const { return isHitHead; }
    void SetIsHitHead(bool value) { isHitHead = value; }
    // The treasure box dropped at its death is on its way: the level change waits for the pop-up.
    bool IsFallDownTreasureBoxNow() const { return isFallDownTreasureBoxNow; }

    bool isGunCollection = true;
    int gunID = 1;
    int hp = 1;
    int maxHp = 1;
    int bossID = 0;
    bool isDie = false;
    bool isHitHead = false;
    int beHitNum = 0;
    bool isFallDownTreasureBoxNow = false;
    engine::Handle<engine::GameObject> gun;
    engine::Handle<engine::GameObject> shootP;
    engine::Handle<engine::GameObject> bossIcon;
    engine::Tween jump;
};

}  // namespace game
