#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/time/RoutineRunner.h"
#include "engine/tween/Tween.h"
#include "game/data/GunData.h"

namespace game {

// The gunman's weapon and the gunman's own moves: the swing a tap is timed
// against, the volley or burst, the return to level, the climb, the helmet
// count and the rank badge. Sits on the gun mount under the gunman, whose
// "Player" collider takes the opponents' bullets.
class GunController : public engine::Component {
public:
    static engine::Handle<GunController> _instance;

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v) override;

    void init();
    // Starts the swing; the gunman may fire.
    void StartAim();
    // One tap: fires this aim's bullets (ignored after the first).
    void StartShoot();
    // After the last bullet: the return to level, then the turn's resolution.
    void ShootOver();
    void GunHoming();
    void TestingEnemyDie();
    // The climb up the run controller's flight currentStepsNum.
    void UpTheSteps();
    // An opponent's bullet reached the gunman.
    void HeHit();
    void HitJump();
    void PlayerContinue();
    void RefreshMilitary();
    void ShowMilitaryRankBar();
    void HideMilitaryRankBar();
    void TestingAchievementUnlocked();
    // The number after the first "_" of the gun picture's sprite name.
    int GetGunID() const;
    void RecoilAnima();
    void ShowFireAnima();
    void PlayWalkSmokeAnima(int _stepsNum);

    // Properties.
    float Angle() const { return angle; }
    void SetAngle(float value) { angle = value; }
    float SightSpeed() const { return sightSpeed; }
    void SetSightSpeed(float value) { sightSpeed = value; }
    int ShootBulletNum() const { return shootBulletNum; }
    void SetShootBulletNum(int value) { shootBulletNum = value; }
    int Damage() const { return damage; }
    void SetDamage(int value) { damage = value; }
    bool IsHitJump() const { return isHitJump; }
    void SetIsHitJump(bool value) { isHitJump = value; }
    int LengthOfGunLine() const { return lengthOfGunLine; }
    // Also sizes the sector and the aiming line.
    void SetLengthOfGunLine(int value);
    int PlayerHelmetNum();
    // Kept within 0..HELMET_MAX and saved; shows the helmet and the helmet button.
    void SetPlayerHelmetNum(int value);
    int ExperienceNum();
    void SetExperienceNum(int value);
    bool IsExperience();
    void SetIsExperience(bool value);

    // Read-outs for automation: the gun's elevation above level in degrees,
    // and whether a tap would fire now.
    float CurrentElevation() const;
    bool IsAiming() const;
    bool IsUpTheSteps() const { return isUpTheSteps; }
    bool IsClickShoot() const { return isClickShoot; }

    engine::Handle<engine::GameObject> gun;
    engine::Handle<engine::GameObject> gunIcon;
    engine::Handle<engine::GameObject> shootP;
    engine::Handle<engine::GameObject> angleView;
    engine::Handle<engine::GameObject> lineOfSight;
    engine::Handle<engine::GameObject> helmet;
    engine::TemplateRef bulletPrf{"Prefabs/Game/bullet"};
    engine::Handle<engine::GameObject> militaryRankBar;
    float angle = 45;
    float sightSpeed = 1;
    int shootBulletNum = 1;
    bool isHitJump = false;
    int damage = 1;
    int lengthOfGunLine = 0;
    engine::Tween gunRoT;
    engine::Tween sightRoT;
    engine::Handle<engine::GameObject> player;
    bool isUpTheSteps = false;
    bool isClickShoot = false;
    engine::Vec3 diePosition;
    GunData gunData;
    engine::Tween buMove;

private:
    engine::Routine ShootRoutine();
    engine::Routine WalkSmokeRoutine(int stepsNum);
    void FireBullet(float& ba, float dBa);
    void ThrowShell();
    void ArriveAtTop();
    void WalkOff(float y, int n);
    float Facing() const;

    engine::RoutineId shootRoutine_;
    bool swinging_ = false;
    // Saved: written only by their setters, which save them.
    int experienceNum = 0;
    bool isExperience = false;
    int playerHelmetNum = 0;
};

}  // namespace game
