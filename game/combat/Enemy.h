#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace game {

// The ordinary opponent on the next flight of stairs. Dies to one hit of any
// ordinary gun; fires back after a miss.
class Enemy : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override;

    int EnemyID() const { return enemyID; }
    void SetEnemyID(int id) { enemyID = id; }

    // Fire back after the player missed.
    void ShootPlayer();
    void HitHead(engine::GameObject& bulletT);
    void HitBody(engine::GameObject& bulletT);
    // Hands the turn back to the gunman.
    void StartAim();
    void shoot();
    void RecoilAnima();
    // The retreat after a hit that left hit points.
    void UpTheSteps();
    void Die();
    void DoGunFallDown();
    void CancelCollision();

    // Drops and gore.
    void TestingFallDownCoin();
    void TestingFallDownTreasureBox();
    void ShowOKHelmetView();
    void ShowHelmetView();
    void ShowGunView();
    void HeadHaemorrhageEffect();
    void BodyHaemorrhageEffect();
    void HeadBloodLightEffect();
    void BodyBloodLightEffect();

    // The "Head" collider's object (for readers such as the bot); null if gone.
    engine::GameObject* HeadObject() const;
    // Facing sign: the sign of the enemy's own x scale.
    float Facing() const;

    // The gun is lowered: false from the start of the aim until it is back down.
    bool isGunCollection = true;

    int enemyID = 0;
    int hp = 1;
    engine::Handle<engine::GameObject> gun;
    engine::Handle<engine::GameObject> shootP;
    int signColorNum = 0;
    engine::TemplateRef bloodNode{"Prefabs/Game/blood"};
    engine::TemplateRef bloodLight{"Prefabs/Game/bloodLight"};
    engine::TemplateRef coinPrefabs{"Prefabs/Game/coin"};
    engine::TemplateRef treasureBoxPrefabs{"Prefabs/Game/treasureBox"};
    engine::Handle<engine::GameObject> enemyIcon;
    bool isDie = false;
    bool isFallDownCoin = false;
    bool isFallDownTreasureBoxNow = false;
    engine::Tween jump;
    float moveX = 0;
    // Sprite names chosen at set-up.
    std::string bloodSprite;
    std::string bloodLightSprite;

private:
    void DeathSequence(bool head);
    void StepBack();
};

}  // namespace game
