#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

// The opponent that ends a level: a twin of the enemy with many hit points
// and a health bar. It is knocked back on every hit it survives, retreats a
// flight after each turn that hit it, pays coins every third hit and a shower
// at its death, fires its own gun and reports its death as the level's success.
class Boss : public engine::Component {
public:
    // Colour kinds, by the boss row's colorNum - 1.
    enum BossColor { Yellow = 0, Green, Blue, Purple, White, Black };

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v) override;

    // Set-up, called by the run controller right after it creates the boss.
    void init();
    void initHp(int _hp);
    void setBossID(int _bossID);

    // Fire back after the player missed.
    void ShootPlayer();
    // Retreat one flight after a turn that hit it.
    void UpTheSteps();
    void HitHead(engine::GameObject& bulletT);
    void HitBody(engine::GameObject& bulletT);
    // Hands the turn back to the gunman.
    void StartAim();
    void shoot();
    void RecoilAnima();
    void Repel();
    void UpdateHpUI();
    void CancelCollision();
    void DoGunFallDown();
    void Die() {}

    // Drops and gore.
    void TestingFallDownCoin();
    void DieFallDownCoin();
    void TestingFallDownTreasureBox();
    void ShowHelmetView();
    void ShowGunView();
    void HeadHaemorrhageEffect();
    void BodyHaemorrhageEffect();
    void HeadBloodLightEffect();
    void BodyBloodLightEffect();

    bool IsHitHead() const { return isHitHead; }
    void SetIsHitHead(bool value) { isHitHead = value; }
    // The treasure box dropped at its death is on its way: the level change waits for the pop-up.
    bool IsFallDownTreasureBoxNow() const { return isFallDownTreasureBoxNow; }
    // Facing sign: the sign of the boss's own x scale.
    float Facing() const;
    // The "Head" collider's object (for readers such as the bot); null if gone.
    engine::GameObject* HeadObject() const;

    // The gun is lowered: false from the start of the aim until it is back down.
    bool isGunCollection = true;
    int gunID = 1;
    int hp = 1;
    int maxHp = 1;
    int bossID = 0;
    engine::Handle<engine::GameObject> gun;
    engine::Handle<engine::GameObject> shootP;
    int signColorNum = 0;
    // The body picture (child "BossIcon") and the gun picture (child "Gun"), bound in the template.
    engine::Handle<engine::GameObject> bossIcon;
    engine::Handle<engine::GameObject> gunIcon;
    engine::TemplateRef bloodNode{"Prefabs/Game/blood"};
    engine::TemplateRef bloodLight{"Prefabs/Game/bloodLight"};
    engine::TemplateRef coinPrefabs{"Prefabs/Game/coin"};
    engine::TemplateRef treasureBoxPrefabs{"Prefabs/Game/treasureBox"};
    bool isDie = false;
    bool isHitHead = false;
    int beHitNum = 0;
    bool isFallDownTreasureBoxNow = false;
    engine::Handle<engine::GameObject> bossHPBar;
    engine::Tween jump;
    // Chosen at set-up by the colour kind: what each spawned drop of blood and
    // each blood flash shows, and their tint (white but for a black boss).
    std::string bloodSprite = "lizihuang";
    std::string bloodLightSprite = "guanghuang";
    engine::Color bloodTint{1, 1, 1, 1};

private:
    void DeathSequence(bool head);
};

}  // namespace game
