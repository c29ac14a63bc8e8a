/*
 * Carries the boss from set-up through hits, return fire and retreats to its death. init finds the
 * gun, muzzle and health bar and picks the looks, while initHp fills the hit points. HitBody and
 * HitHead lower hp and refresh the bar, then either knock the boss back or start DeathSequence,
 * which isDie limits to one run. ShootPlayer answers a miss and UpTheSteps climbs to the next
 * flight. The retreat is kept in jump so that a death can cut it short before the fall begins.
 */
#include "game/combat/Boss.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "game/combat/GunController.h"
#include "game/combat/OpponentMoves.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/run/GameController.h"
#include "game/run/Map.h"
#include "game/ui/AudioCtrl.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

// particle goes to bloodSprite and flash to bloodLightSprite; init picks the row by signColorNum,
// so the rows must stay in BossColor order.
struct BloodKind {
    const char* particle;
    const char* flash;
};
// By BossColor. White and black bosses bleed plain chips; a black boss tints them.
constexpr std::array<BloodKind, 6> kBlood{{
    {"lizihuang", "guanghuang"},
    {"lizilv", "guanglv"},
    {"lizilan", "guanglan"},
    {"lizizise", "guangzi"},
    {"bullet", "bullet"},
    {"bullet", "bullet"},
}};

constexpr const char* kBarPath = "BossHPBarPanel/BossHPBar";

engine::Sprite* SpriteOf(const engine::Handle<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::Sprite>() : nullptr;
}

// The boss's speech bubble, if it is still up.
engine::GameObject* DialogBarOf(engine::GameObject& boss) {
    for (int i = 0; i < boss.ChildCount(); ++i) {
        engine::GameObject* child = boss.Child(i);
        // rfind from position 0 tests only the start of the name, so a suffix after DialogBar
        // still matches. A bar already being destroyed is passed over.
        if (child->Name().rfind("DialogBar", 0) == 0 && !child->IsDestroyPending()) return child;
    }
    return nullptr;
}

void DestroyDialogBar(engine::GameObject& boss) {
    if (engine::GameObject* bar = DialogBarOf(boss)) boss.GetEngine().Destroy(*bar);
}

}  // namespace

// Fields are bound by these strings, so changing one breaks whatever refers to it by name. The
// gun, muzzle and health bar are not listed because init looks them up.
void Boss::VisitFields(engine::FieldVisitor& v) {
    v("gunID", gunID);
    v("hp", hp);
    v("maxHp", maxHp);
    v("bossID", bossID);
    v("signColorNum", signColorNum);
    v("bossIcon", bossIcon);
    v("gunIcon", gunIcon);
    v("bloodNode", bloodNode);
    v("bloodLight", bloodLight);
    v("coinPrefabs", coinPrefabs);
    v("treasureBoxPrefabs", treasureBoxPrefabs);
    v("isDie", isDie);
    v("isHitHead", isHitHead);
    v("beHitNum", beHitNum);
    v("isFallDownTreasureBoxNow", isFallDownTreasureBoxNow);
    v("isGunCollection", isGunCollection);
}

// Invoke finds its target by name, so "StartAim" and "CancelCollision" must match the strings used
// in ShootPlayer and DeathSequence.
void Boss::Awake() {
    Expose("StartAim", [this] { StartAim(); });
    Expose("ShowHelmetView", [this] { ShowHelmetView(); });
    Expose("ShowGunView", [this] { ShowGunView(); });
    Expose("HeadHaemorrhageEffect", [this] { HeadHaemorrhageEffect(); });
    Expose("BodyHaemorrhageEffect", [this] { BodyHaemorrhageEffect(); });
    Expose("CancelCollision", [this] { CancelCollision(); });
}

// Set-up.

void Boss::init() {
    engine::GameObject& self = gameObject();
    // Child order matters here: the gun must be the boss's first child and the muzzle the gun's
    // first child.
    if (self.ChildCount() > 0) {
        gun = self.Child(0);
        if (gun->ChildCount() > 0) shootP = gun->Child(0);
    }
    GameController* gc = GameController::_instance.Get();
    float bodyHeight = 0;
    if (engine::Sprite* body = SpriteOf(bossIcon)) {
        body->SetSpriteName(gc ? gc->GetBossSpriteName() : "boss_1");
        body->MakePixelPerfect();
        // Scales the size MakePixelPerfect has just set, so the order counts: a 200 by 300 picture
        // becomes 160 by 240.
        body->SetDimensions(body->width * 0.8f, body->height * 0.8f);
        bodyHeight = body->Size().y;
    }
    gunID = gc ? gc->GetBossGunNum() : 1;
    if (engine::Sprite* picture = SpriteOf(gunIcon)) {
        picture->SetSpriteName("gun_" + std::to_string(gunID));
        picture->MakePixelPerfect();
        picture->SetDimensions(picture->width * 0.7f, picture->height * 0.7f);
    }
    // Needs the scaled body height from above: 240 puts the gun at y 108. Without a body sprite
    // the height stays 0 and y is -12.
    if (engine::GameObject* g = gun.Get()) g->SetLocalPosition({-27, bodyHeight * 0.5f - 12, 0});

    // Keeps the table index valid: 7 becomes 5, and -1 becomes 0.
    signColorNum = std::clamp(gc ? gc->GetBossSignColorNum() : 0, 0, static_cast<int>(kBlood.size()) - 1);
    const BloodKind& kind = kBlood[static_cast<std::size_t>(signColorNum)];
    bloodSprite = kind.particle;
    bloodLightSprite = kind.flash;
    bloodTint = signColorNum == Black ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
    if (gc && gc->bossInfoView) {
        if (engine::GameObject* bar = gc->bossInfoView->Find(kBarPath)) bossHPBar = bar;
    }
}

// Sets both values, so the bar's share is computed from a full start.
void Boss::initHp(int _hp) {
    hp = _hp;
    maxHp = _hp;
}

void Boss::setBossID(int _bossID) {
    bossID = _bossID;
}

float Boss::Facing() const {
    return FacingOf(gameObject());
}

engine::GameObject* Boss::HeadObject() const {
    return ChildTagged(gameObject(), "Head");
}

// Return fire: as the enemy's, aimed from world positions, with an early hand-back on a miss.

void Boss::ShootPlayer() {
    GameController* gc = GameController::_instance.Get();
    engine::GameObject* g = gun.Get();
    if (!gc || !g) return;
    const float s = Facing();
    // p is the chance to hit. At 0.3, a roll of 0.5 misses: the gun keeps the fixed turn of -10
    // and the gunman gets the turn back after a second. A roll of 0.2 takes its turn from where
    // the boss and the player stand, and schedules no hand-back here.
    const float r = engine().Rng().Range(0.0f, 1.0f);
    const float p = DataConfig::GetAimingRate(gc->Score());
    float turn = -10;
    if (r > p) {
        Invoke("StartAim", 1);
    } else if (gc->player) {
        turn = AimTurn(gameObject().Right() * (-s), gameObject().Position(), gc->player->Position());
    }
    ReturnFire(*this, *g, turn);
}

void Boss::StartAim() {
    if (GunController* gunman = GunController::_instance.Get()) gunman->StartAim();
}

void Boss::shoot() {
    engine::GameObject* muzzle = shootP.Get();
    if (!muzzle) return;
    FireOpponentBullet(*muzzle, gunID);
    if (UIController* ui = UIController::_instance.Get()) ui->CreateFireAnima(*this);
    RecoilAnima();
}

void Boss::RecoilAnima() {
    if (engine::GameObject* g = gun.Get()) KickGun(*g, Facing());
}

// Hits.

void Boss::UpdateHpUI() {
    auto* bar = bossHPBar ? bossHPBar->GetComponent<engine::ProgressBar>() : nullptr;
    // The casts matter, as whole-number division would give 0 for anything short of full: 3 of 4
    // points must show as 0.75. A maxHp of 0 leaves the bar alone.
    if (bar && maxHp != 0) bar->SetValue(static_cast<float>(hp) / static_cast<float>(maxHp));
}

void Boss::Repel() {
    engine::GameObject& self = gameObject();
    // Moves 50 units toward the side of the boss's facing sign: from x 200 to 250 when Facing() is
    // 1, to 150 when it is -1.
    engine::DoLocalMoveX(self, self.LocalPosition().x + 50 * Facing(), 0.1f);
    if (engine::Sprite* body = SpriteOf(bossIcon)) {
        // The fade may outlast the sprite, so the callback goes through a handle and does nothing
        // once it is gone.
        engine::Handle<engine::Sprite> handle(body);
        engine()
            .Tweens()
            .FromTo(
                body->Id(), 1.0f, 0.5f,
                [handle](float a) {
                    if (auto* sprite = handle.Get()) sprite->SetAlpha(a);
                },
                0.1f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(2, engine::LoopType::Yoyo);
    }
}

void Boss::HitBody(engine::GameObject& /*bulletT*/) {
    GunController* gunman = GunController::_instance.Get();
    // Without a gunman the base damage counts as 1.
    const int damage = (gunman ? gunman->Damage() : 1) * DataConfig::BODY_DAMAGE;
    hp -= damage;
    if (UIController* ui = UIController::_instance.Get()) ui->CreateHurtLabel(damage, gameObject());
    UpdateHpUI();
    // Raised before the coin check, so that check already counts this hit.
    beHitNum += 1;
    TestingFallDownCoin();
    if (hp > 0) {
        Repel();
    } else if (!isDie) {
        DeathSequence(false);
    }
    BodyHaemorrhageEffect();
    BodyBloodLightEffect();
}

void Boss::HitHead(engine::GameObject& /*bulletT*/) {
    if (AudioCtrl* audio = AudioCtrl::Instance()) audio->PlayHeadshot();
    // The headshot label waits for the gunman's next climb.
    isHitHead = true;
    GunController* gunman = GunController::_instance.Get();
    const int damage = (gunman ? gunman->Damage() : 1) * DataConfig::HEAD_DAMAGE;
    hp -= damage;
    UIController* ui = UIController::_instance.Get();
    if (ui) ui->CreateHHurtLabel(damage, gameObject());
    UpdateHpUI();
    beHitNum += 1;
    TestingFallDownCoin();
    if (ui) ui->ShowLightning();
    // Both headshot counts go up before the death check, so a killing headshot is included by the
    // time GameSuccess runs.
    if (GameController* gc = GameController::_instance.Get()) gc->SetShootHeadNum(gc->ShootHeadNum() + 1);
    if (GameSave* save = GameSave::_instance.Get()) save->SetShootHeadOfInnings(save->ShootHeadOfInnings() + 1);
    if (hp > 0) {
        Repel();
    } else if (!isDie) {
        DeathSequence(true);
    }
    HeadHaemorrhageEffect();
    HeadBloodLightEffect();
}

void Boss::DeathSequence(bool head) {
    if (AudioCtrl* audio = AudioCtrl::Instance()) audio->PlayNiceJobVoice();
    TestingFallDownTreasureBox();
    GameController* gc = GameController::_instance.Get();
    if (gc) gc->SetKillNum(gc->KillNum() + 1);
    // Set before GameSuccess, as is the kill count, so whatever that call reaches already finds
    // the boss dead.
    isDie = true;
    if (gc && gameObject().CompareTag("Boss")) gc->GameSuccess();
    // Off once this physics step's contacts are delivered: a bullet of the
    // same tap striking in the same moment still counts, later ones pass.
    Invoke("CancelCollision", 0);
    engine::GameObject& self = gameObject();
    DestroyDialogBar(self);

    const float s = Facing();
    // A retreat may still be running; it has to stop before the position is read, or two tweens
    // would move the boss at once.
    jump.Kill();
    const engine::Vec3 at = self.LocalPosition();
    // Both falls end 1800 below the start after a leap of 1000, and a headshot also throws the
    // boss 400 sideways. From (100, 200) with s at 1, a headshot ends at (500, -1600) and a body
    // shot at (100, -1600).
    jump = head ? engine::DoLocalJump(self, at - engine::Vec3{-400 * s, 1800, 0}, 1000, 1, 2.5f)
                : engine::DoLocalJump(self, at - engine::Vec3{0, 1800, 0}, 1000, 1, 2.5f);
    engine::DoLocalRotate(self, -360 * s, 1, engine::RotateMode::Add);
    DoGunFallDown();
    DieFallDownCoin();
}

void Boss::CancelCollision() {
    CancelBoxColliders(gameObject());
}

void Boss::DoGunFallDown() {
    engine::GameObject* g = gun.Get();
    if (!g) return;
    const GunController* gunman = GunController::_instance.Get();
    // The gun is dropped with a push against the gunman's own right direction, or against plain x
    // when there is no gunman.
    const engine::Vec3 right = gunman ? gunman->gameObject().Right() : engine::Vec3{1, 0, 0};
    DropGun(*g, right * -50.0f);
}

// The retreat, one flight up, after every turn that hit it.

void Boss::UpTheSteps() {
    GameController* gc = GameController::_instance.Get();
    engine::GameObject* flight = gc ? gc->Flight(gc->currentStepsNum + 1) : nullptr;
    const Map* map = flight ? flight->GetComponent<Map>() : nullptr;
    if (!map) return;
    float lastStepX = 0;
    // Searching from the end finds the last step even when other children follow it; with no step
    // at all, lastStepX stays 0.
    for (int i = flight->ChildCount() - 1; i >= 0; --i) {
        if (flight->Child(i)->CompareTag("Steps")) {
            lastStepX = flight->Child(i)->LocalPosition().x;
            break;
        }
    }
    const float fs = flight->LocalScale().x;
    const float s = Facing();
    const int n = map->stepsNum;
    // The step's x is local to the flight, so the flight's scale is applied, including its sign on
    // a mirrored one: a lastStepX of 300 gives -80 at scale 1 and 80 at scale -1.
    const float target = lastStepX * fs - 380 * fs;
    engine::GameObject& self = gameObject();
    const engine::Vec3 at = self.LocalPosition();
    const float rise = Map::STEP * static_cast<float>(n);
    engine::Handle<Boss> handle(this);
    // The whole sequence is built before the boss moves, so the climb starts from target and not
    // from at.x. It walks to the foot of the stairs, makes one hop per step while moving sideways
    // as far as it rises, then walks to its shooting place.
    jump = engine()
               .Tweens()
               .Sequence(self.Id())
               .Append(engine::DoLocalMoveX(self, target, 0.3f))
               .Append(engine::DoLocalJump(self, engine::Vec3{target, at.y, at.z} + engine::Vec3{-rise * s, rise, 0},
                                           30, n, 0.5f))
               .Append(engine::DoLocalMoveX(self, -(map->enemyShootX * s), 0.5f))
               .OnComplete([handle] {
                   Boss* b = handle.Get();
                   if (!b) return;
                   engine::GameObject& object = b->gameObject();
                   // Turned only on arrival: the flip changes the sign of Facing(), while the
                   // moves above were all worked out with the old one.
                   engine::Vec3 scale = object.LocalScale();
                   scale.x = -scale.x;
                   object.SetLocalScale(scale);
                   DestroyDialogBar(object);
               });
}

}  // namespace game
