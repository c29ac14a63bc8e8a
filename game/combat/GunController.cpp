/*
 * Drives the gunman's turn with the gun. Aiming swings the gun without end and fills a sector in
 * step with it; a tap freezes the angle and starts a routine that sends the bullets out over one
 * or more frames. When the last bullet has had time to fly its range, the gun returns to level and
 * the run checks the result. StartAim has to be called again before another shot is accepted.
 * Helmet and trial counts live in the store, with the fields here as copies.
 */
#include "game/combat/GunController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/InstanceHandle.h"
#include "game/combat/Boss.h"
#include "game/combat/Bullet.h"
#include "game/combat/PhysicsLayers.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/data/LocalizationManager.h"
#include "game/data/SaveKeys.h"
#include "game/meta/AchievementCtrl.h"
#include "game/meta/HelmetCtrl.h"
#include "game/meta/OutfitsCtrl.h"
#include "game/run/GameController.h"
#include "game/run/Map.h"
#include "game/run/Ornament.h"
#include "game/ui/ContinueCtrl.h"
#include "game/ui/UIController.h"

namespace game {

engine::Handle<GunController> GunController::_instance;

namespace {

engine::Sprite* SpriteOf(const engine::Handle<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::Sprite>() : nullptr;
}

// An empty handle is skipped, so callers need not check for optional parts.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Seconds of a swing of `degrees` at `speed` degrees per second.
float SwingTime(float degrees, int speed) {
    // A swing of 60 degrees at speed 120 takes 0.5 seconds. A speed below 1 counts as 1, so the
    // division is always valid.
    return degrees / static_cast<float>(std::max(speed, 1));
}

}  // namespace

void GunController::VisitFields(engine::FieldVisitor& v) {
    v("gun", gun);
    v("shootP", shootP);
    v("angleView", angleView);
    v("lineOfSight", lineOfSight);
    v("helmet", helmet);
    v("bulletPrf", bulletPrf);
    v("militaryRankBar", militaryRankBar);
    v("player", player);
    v("angle", angle);
    v("sightSpeed", sightSpeed);
    v("shootBulletNum", shootBulletNum);
    v("damage", damage);
    v("lengthOfGunLine", lengthOfGunLine);
    v("playerHelmetNum", playerHelmetNum);
    v("isHitJump", isHitJump);
    v("isUpTheSteps", isUpTheSteps);
    v("isClickShoot", isClickShoot);
}

void GunController::Awake() {
    ClaimInstance(_instance, this);
    // Looked up by child name. If it is not found, recoil does nothing and GetGunID falls back to
    // 1.
    if (engine::GameObject* holder = gun.Get()) gunIcon = holder->Find("GunIcon");
    // ShootOver calls both methods by these names through Invoke, so the strings have to match.
    Expose("GunHoming", [this] { GunHoming(); });
    Expose("TestingEnemyDie", [this] { TestingEnemyDie(); });
}

void GunController::OnDestroy() {
    ReleaseInstance(_instance, this);
}

float GunController::Facing() const {
    // Without a player object the gunman counts as facing right.
    return player && player->LocalScale().x < 0 ? -1.0f : 1.0f;
}

void GunController::init() {
    SetActive(helmet, PlayerHelmetNum() > 0);
    RefreshMilitary();
}

// Aim.

void GunController::StartAim() {
    GameController* gc = GameController::_instance.Get();
    if (gc) gc->StartGame();
    // Lets StartShoot accept a tap again.
    isClickShoot = false;
    SetActive(angleView, true);
    SetActive(lineOfSight, true);
    SetActive(shootP, true);

    engine::GameObject* holder = gun.Get();
    engine::GameObject* figure = player.Get();
    if (!holder || !figure) return;
    // The swing turns the gun by relative amounts, so it has to start level with the figure or
    // every angle would be shifted.
    holder->SetRotation(figure->Rotation());
    engine::Sprite* sector = SpriteOf(angleView);
    if (sector) sector->SetFillAmount(0);

    // Both loops are endless. An old one left running would keep turning the same holder, and the
    // two relative swings would add up.
    gunRoT.Kill();
    sightRoT.Kill();
    const float s = Facing();
    const float up = SwingTime(angle, gunData.speedOfUpRotationNum);
    const float down = SwingTime(angle, gunData.speedOfDownRotationNum);
    // Level -> angle up -> level, then backwards: a yoyo swing.
    gunRoT =
        engine()
            .Tweens()
            .Sequence(holder->Id())
            .Append(engine::DoRotate(*holder, angle * s, up, engine::RotateMode::Add).SetEase(engine::Ease::Linear))
            .Append(engine::DoRotate(*holder, -angle * s, down, engine::RotateMode::Add).SetEase(engine::Ease::Linear))
            .SetLoops(-1, engine::LoopType::Yoyo);
    if (sector) {
        engine::Handle<engine::Sprite> fill(sector);
        auto set = [fill](float amount) {
            if (auto* f = fill.Get()) f->SetFillAmount(amount);
        };
        // The fill is the swing's share of 90 degrees: an angle of 45 fills the sector to 0.5. It
        // uses the same up and down times as the gun, so the two stay in step.
        const float full = angle / 90;
        sightRoT = engine()
                       .Tweens()
                       .Sequence(sector->Id())
                       .Append(engine().Tweens().FromTo(sector->Id(), 0, full, set, up).SetEase(engine::Ease::Linear))
                       .Append(engine().Tweens().FromTo(sector->Id(), full, 0, set, down).SetEase(engine::Ease::Linear))
                       .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Reached only when the holder and the figure exist and the swing has been set up.
    swinging_ = true;
}

float GunController::CurrentElevation() const {
    const engine::GameObject* holder = gun.Get();
    return holder ? engine::WrapAngle(holder->LocalRotation()) : 0;
}

bool GunController::IsAiming() const {
    // The swing alone is not enough: a tap, a climb or a hit jump each rules aiming out.
    return swinging_ && !isClickShoot && !isUpTheSteps && !isHitJump;
}

// Fire.

void GunController::StartShoot() {
    // One shot per aim: further taps are ignored until StartAim clears the flag.
    if (isClickShoot) return;
    isClickShoot = true;
    GameController* gc = GameController::_instance.Get();
    GameSave* save = GameSave::_instance.Get();
    if (save) save->SetShootNum(save->ShootNum() + 1);
    if (IsExperience()) {
        // On a trial gun a tap costs one use, however many bullets it fires.
        SetExperienceNum(ExperienceNum() - 1);
        if (gc) gc->UpdateUI();
    }
    // Cleared before the routine starts, so a hit by any bullet of this shot is not wiped out
    // afterwards.
    if (gc) gc->isHit = false;
    if (save) save->SetFiresNumOfInnings(save->FiresNumOfInnings() + 1);

    shootRoutine_ = StartRoutine(ShootRoutine());
    ShowFireAnima();

    // The gun stays at the angle it had: the angle the bullets take.
    gunRoT.Kill();
    sightRoT.Kill();
    swinging_ = false;
    SetActive(angleView, false);
    SetActive(lineOfSight, false);
}

void GunController::ShowFireAnima() {
    UIController* ui = UIController::_instance.Get();
    if (!ui) return;
    // One flash for each bullet, all created at the tap, even when the bullets leave one after
    // another.
    for (int i = 0; i < shootBulletNum; ++i) ui->CreateFireAnima(*this);
}

// Sends out the bullets of one tap, spread as a fan from top to bottom, and calls ShootOver once
// when none remain.
engine::Routine GunController::ShootRoutine() {
    // The routine lives across frames; these copies keep the fan, the interval and the count fixed
    // even if the fields change meanwhile.
    const GunData g = gunData;
    const int n = shootBulletNum;
    // Any shotOrContinu other than 0 fires one after another.
    const bool burst = g.shotOrContinu != 0;
    // Milliseconds become seconds: 80 gives 0.08. A volley has no interval, so its first bullets
    // leave on the first pass.
    const float interval = burst ? static_cast<float>(g.bulletSpanTimeM) * 0.001f : 0;
    // Half the height of the fan at a distance of 1000. A bulletAngle of 20 gives about 176, and
    // with four bullets the step is about 88, so they aim at 176, 88, 0 and -88.
    const float maxBa = std::tan(static_cast<float>(g.bulletAngle) * 0.5f * engine::kDegToRad) * 1000;
    float ba = maxBa;
    const float dBa = n > 0 ? 2 * maxBa / static_cast<float>(n) : 0;
    int remaining = n;
    float t = 0;
    while (true) {
        t += engine().Time().DeltaTime();
        if (t >= interval) {
            // Time beyond the interval is dropped, so a burst fires at most one bullet per frame.
            // At 60 frames a second, an interval of 0.08 means one every fifth frame.
            t = 0;
            ThrowShell();
            if (!burst) {
                // Half of what is left (rounded up) leaves in each frame.
                for (int i = 0; i < remaining; ++i) {
                    // The index rises while the rest shrinks, so they meet halfway: five bullets
                    // leave as 3, 1 and 1 over three frames, with a shell thrown on each pass.
                    FireBullet(ba, dBa);
                    --remaining;
                }
            } else {
                FireBullet(ba, dBa);
                --remaining;
            }
            // Also ends a volley whose count is zero, so the turn still moves on.
            if (remaining <= 0) {
                ShootOver();
                co_return;
            }
        }
        co_await engine::NextFrame{};
    }
}

void GunController::ThrowShell() {
    UIController* ui = UIController::_instance.Get();
    GameController* gc = GameController::_instance.Get();
    engine::GameObject* muzzle = shootP.Get();
    if (!ui || !gc || !muzzle) return;
    engine::GameObject* shell = ui->CreateBulletShell(*muzzle);
    if (!shell) return;
    // Moved from the muzzle to the run's object, so the shell does not follow the gun as it turns.
    shell->SetParent(&gc->gameObject(), true);
    const float s = Facing();
    const float y = player ? player->LocalPosition().y : 0;
    engine::Handle<engine::GameObject> handle(shell);
    // Lands at x -400 for a gunman facing right and 400 for one facing left, level with his own y,
    // after 0.3 seconds.
    engine::DoLocalJump(*shell, {-400 * s, y, 0}, 50, 1, 0.3f).SetEase(engine::Ease::Linear).OnComplete([handle] {
        if (engine::GameObject* o = handle.Get()) o->GetEngine().Destroy(*o);
    });
}

// Fires one bullet and moves ba down one step for the next. The caller counts the bullet as spent
// even when none could be created.
void GunController::FireBullet(float& ba, float dBa) {
    engine::GameObject* muzzle = shootP.Get();
    if (!muzzle) return;
    // The bullet becomes a child of the muzzle, so its local x axis is the direction in which the
    // gun was stopped.
    engine::GameObject* bullet = engine().Instantiate(bulletPrf, muzzle);
    if (!bullet) return;
    PhysicsLayers::MakePlayerBullet(*bullet);
    if (Bullet* part = bullet->GetComponent<Bullet>()) part->init(GetGunID());
    // The time to cover 1000 units: a speed of 2000 gives 0.5 seconds. ShootOver uses the same
    // formula for its wait, so change both together.
    const float flight = 1000.0f / static_cast<float>(std::max(gunData.bulletSpeed, 1));
    // A single bullet would still have ba at the top edge of the fan, so one-bullet guns with a
    // nonzero shotOrContinu ignore it and shoot straight ahead.
    engine::Tween move = gunData.shotOrContinu != 0 && shootBulletNum == 1
                             ? engine::DoLocalMoveX(*bullet, 1000, flight)
                             : engine::DoLocalMove(*bullet, {1000, ba, 0}, flight);
    engine::Handle<engine::GameObject> handle(bullet);
    move.SetEase(engine::Ease::Linear).OnComplete([handle] {
        if (engine::GameObject* o = handle.Get()) o->GetEngine().Destroy(*o);
    });
    buMove = move;
    ba -= dBa;
    RecoilAnima();
}

void GunController::RecoilAnima() {
    engine::GameObject* icon = gunIcon.Get();
    if (!icon) return;
    icon->SetLocalPosition(icon->LocalPosition() - engine::Vec3{5, 0, 0});
    // Returns to a fixed place, not to where the icon was, so quick shots cannot push the gun
    // further and further back.
    engine::DoLocalMove(*icon, {16, 8, 0}, 0.15f);
}

// Reads the gun's number from the icon's sprite name: the text after the first underscore, so a
// name ending in _12 gives 12. No sprite or no underscore gives 1.
int GunController::GetGunID() const {
    const engine::Sprite* sprite = SpriteOf(gunIcon);
    if (!sprite) return 1;
    const std::string& name = sprite->SpriteName();
    const auto underscore = name.find('_');
    if (underscore == std::string::npos) return 1;
    return DataConfig::GetIntParse(std::string_view(name).substr(underscore + 1));
}

void GunController::ShootOver() {
    // Both after the last bullet's flight, in this order.
    const float flight = 1000.0f / static_cast<float>(std::max(gunData.bulletSpeed, 1));
    // The wait gives the last bullet time to reach its target, so the check on the enemy runs
    // after the hit has been recorded.
    Invoke("GunHoming", flight);
    Invoke("TestingEnemyDie", flight);
}

void GunController::GunHoming() {
    engine::GameObject* holder = gun.Get();
    engine::GameObject* figure = player.Get();
    if (!holder || !figure) return;
    const engine::Vec3 right = figure->Right();
    engine::Handle<GunController> self(this);
    // The figure's right vector serves as the target angles. For a figure turned only within the
    // screen plane its z part is 0, so the gun ends level.
    engine::DoLocalRotate(*holder, engine::Vec3{-right.x, -right.y, -right.z}, 0.3f, engine::RotateMode::Shortest)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([self] {
            GunController* gc = self.Get();
            // A trial gun is handed back only here, after the gun is level again, and only once
            // its last use is spent.
            if (!gc || !gc->IsExperience() || gc->ExperienceNum() > 0) return;
            if (GameController* run = GameController::_instance.Get()) run->ExperienceGunOver();
        });
}

void GunController::TestingEnemyDie() {
    if (GameController* gc = GameController::_instance.Get()) gc->TestingEnemyDie();
}

// Properties.

void GunController::SetLengthOfGunLine(int value) {
    lengthOfGunLine = value;
    if (engine::Sprite* sector = SpriteOf(angleView))
        sector->SetDimensions(static_cast<float>(value), static_cast<float>(value));
    // The sector is resized as a square, while the sight line changes only in width and keeps its
    // thickness.
    if (engine::Sprite* line = SpriteOf(lineOfSight)) line->width = static_cast<float>(value);
}

int GunController::PlayerHelmetNum() {
    // The stored count wins; the field is only the default for a store that has no entry yet.
    playerHelmetNum = engine().Store().GetInt(SaveKeys::PLAYER_HELMET_NUM, playerHelmetNum);
    return playerHelmetNum;
}

void GunController::SetPlayerHelmetNum(int value) {
    GameSave* save = GameSave::_instance.Get();
    GameController* gc = GameController::_instance.Get();
    if (!(save && save->IsGainHelmetBtnOfInnings()) && gc) {
        // Tests the value as passed in, before it is clamped. The button is left alone once the
        // save says it was used in this run.
        if (engine::GameObject* button = gc->helmetBtn.Get()) button->SetActive(value <= 2);
    }
    playerHelmetNum = std::clamp(value, 0, DataConfig::HELMET_MAX);
    // Written before the helmet display is refreshed, because PlayerHelmetNum reads the store and
    // would otherwise return the old count.
    engine().Store().SetInt(SaveKeys::PLAYER_HELMET_NUM, playerHelmetNum);
    SetActive(helmet, playerHelmetNum > 0);
    if (HelmetCtrl* helmets = HelmetCtrl::_instance.Get()) helmets->UpdateHelmet();
}

int GunController::ExperienceNum() {
    experienceNum = engine().Store().GetInt(SaveKeys::EXPERIENCE_NUM, experienceNum);
    return experienceNum;
}

void GunController::SetExperienceNum(int value) {
    // Unlike the helmet count, this value is stored as given, without limits; GunHoming treats
    // zero and below alike as used up.
    experienceNum = value;
    engine().Store().SetInt(SaveKeys::EXPERIENCE_NUM, value);
}

bool GunController::IsExperience() {
    isExperience = GameSave::GetBool(engine().Store(), SaveKeys::IS_EXPERIENCE, isExperience);
    return isExperience;
}

void GunController::SetIsExperience(bool value) {
    isExperience = value;
    GameSave::SetBool(engine().Store(), SaveKeys::IS_EXPERIENCE, value);
}

}  // namespace game
