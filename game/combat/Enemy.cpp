/*
 * Runs an ordinary enemy from its random look through return fire to retreat or death. A hit takes
 * hit points first; what is left decides between a step back that leads up the next flight and a
 * death fall that ends in removal. Drops are tested at the start of the death sequence and rely on
 * the counters as they stand at that moment. Tween callbacks hold a handle to the enemy, because
 * it can be gone by the time they run.
 */
#include "game/combat/Enemy.h"

#include <array>

#include "engine/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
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

// Sprite names that belong to one colour. The body name ends in an underscore because a number is
// added to it; the other two are used whole.
struct ColourKind {
    const char* body;
    const char* blood;
    const char* flash;
};
// By DataConfig::EnemyColor.
constexpr std::array<ColourKind, 4> kColours{{
    {"languai_", "lizilan", "guanglan"},
    {"lvguai_", "lizilv", "guanglv"},
    {"ziguai_", "lizizise", "guangzi"},
    {"huangguai_", "lizihuang", "guanghuang"},
}};

}  // namespace

void Enemy::VisitFields(engine::FieldVisitor& v) {
    v("enemyID", enemyID);
    v("hp", hp);
    v("signColorNum", signColorNum);
    v("bloodNode", bloodNode);
    v("bloodLight", bloodLight);
    v("coinPrefabs", coinPrefabs);
    v("treasureBoxPrefabs", treasureBoxPrefabs);
    v("enemyIcon", enemyIcon);
    v("isDie", isDie);
    v("isGunCollection", isGunCollection);
}

void Enemy::Awake() {
    // Invoke finds methods by these names, so a name here has to match the string passed there, as
    // with CancelCollision in the death sequence.
    Expose("ShowOKHelmetView", [this] { ShowOKHelmetView(); });
    Expose("ShowHelmetView", [this] { ShowHelmetView(); });
    Expose("ShowGunView", [this] { ShowGunView(); });
    Expose("HeadHaemorrhageEffect", [this] { HeadHaemorrhageEffect(); });
    Expose("BodyHaemorrhageEffect", [this] { BodyHaemorrhageEffect(); });
    Expose("CancelCollision", [this] { CancelCollision(); });
}

void Enemy::Start() {
    engine::GameObject& self = gameObject();
    if (self.ChildCount() > 0) {
        gun = self.Child(0);
        if (gun->ChildCount() > 0) shootP = gun->Child(0);
    }
    auto& rng = engine().Rng();
    // The upper bound is left out, so the draw is 0 to 3 and stays a valid index into kColours.
    signColorNum = rng.Range(0, static_cast<int>(kColours.size()));
    const ColourKind& kind = kColours[static_cast<std::size_t>(signColorNum)];
    // The templates stay as they are: each spawned drop of blood takes these names, in white.
    bloodSprite = kind.blood;
    bloodLightSprite = kind.flash;

    // Draws 1 to 9, giving a body sprite such as languai_7.
    const int k = rng.Range(1, 10);
    float bodyHeight = 0;
    if (auto* body = enemyIcon ? enemyIcon->GetComponent<engine::Sprite>() : nullptr) {
        body->SetSpriteName(kind.body + std::to_string(k));
        body->MakePixelPerfect();
        body->SetDimensions(body->width * 0.8f, body->height * 0.8f);
        // Read after the scaling, because the gun's height is worked out from the body as shown.
        bodyHeight = body->Size().y;
    }
    if (engine::GameObject* g = gun.Get()) {
        // A scaled body 160 high puts the gun at y 68, which is 80 - 12. Without a body sprite the
        // height is 0 and y is -12.
        g->SetLocalPosition({-27, bodyHeight * 0.5f - 12, 0});
        if (auto* picture = g->GetComponent<engine::Sprite>()) {
            const engine::Vec2 size = picture->Size();
            picture->SetDimensions(size.x * 0.7f, size.y * 0.7f);
        }
    }
}

float Enemy::Facing() const {
    return FacingOf(gameObject());
}

engine::GameObject* Enemy::HeadObject() const {
    return ChildTagged(gameObject(), "Head");
}

// Return fire.

void Enemy::ShootPlayer() {
    GameController* gc = GameController::_instance.Get();
    engine::GameObject* g = gun.Get();
    if (!gc || !g) return;
    const float s = Facing();
    const float r = engine().Rng().Range(0.0f, 1.0f);
    const float p = DataConfig::GetAimingRate(gc->Score());
    // The turn as the enemy sees it: positive dips the muzzle toward the
    // gunman, negative lifts it. A miss lifts it 10 degrees off level.
    float turn = -10;
    // With a rate of 0.3, a draw of 0.25 aims at the gunman and 0.6 keeps the miss angle. Without
    // a player object the shot is also a miss.
    if (r <= p && gc->player) {
        turn = AimTurn(gameObject().Right() * (-s), gameObject().LocalPosition(), gc->player->LocalPosition());
    }
    ReturnFire(*this, *g, turn);
}

void Enemy::StartAim() {
    if (GunController* gunman = GunController::_instance.Get()) gunman->StartAim();
}

void Enemy::shoot() {
    engine::GameObject* muzzle = shootP.Get();
    if (!muzzle) return;
    FireOpponentBullet(*muzzle, 1);
    if (UIController* ui = UIController::_instance.Get()) ui->CreateFireAnima(*this);
    RecoilAnima();
}

void Enemy::RecoilAnima() {
    if (engine::GameObject* g = gun.Get()) KickGun(*g, Facing());
}

// Hits.

void Enemy::HitBody(engine::GameObject& /*bulletT*/) {
    if (AudioCtrl* audio = AudioCtrl::Instance()) audio->PlayVoiceHit();
    GunController* gunman = GunController::_instance.Get();
    // Without a gunman the damage factor is 1. Hit points may fall below zero: from 5, hits of 2
    // leave 3, 1 and -1, so the first two push the enemy back and the third kills it.
    hp -= (gunman ? gunman->Damage() : 1) * DataConfig::BODY_DAMAGE;
    if (hp > 0) {
        StepBack();
    } else if (!isDie) {
        DeathSequence(false);
    }
    // Blood and flash follow on a dying enemy too; only the death sequence is limited to one run.
    BodyHaemorrhageEffect();
    BodyBloodLightEffect();
}

void Enemy::HitHead(engine::GameObject& /*bulletT*/) {
    if (AudioCtrl* audio = AudioCtrl::Instance()) audio->PlayHeadshot();
    GunController* gunman = GunController::_instance.Get();
    hp -= (gunman ? gunman->Damage() : 1) * DataConfig::HEAD_DAMAGE;
    UIController* ui = UIController::_instance.Get();
    if (ui) ui->ShowLightning();
    // Counted before the hit points are tested, also on a dying enemy.
    if (GameController* gc = GameController::_instance.Get()) {
        gc->SetShootHeadNum(gc->ShootHeadNum() + 1);
        if (GameSave* save = GameSave::_instance.Get()) save->SetShootHeadOfInnings(save->ShootHeadOfInnings() + 1);
        gc->shootHeadNowNum += 1;
    }
    if (ui) ui->CreateHeadshotLabel();
    if (hp > 0) {
        StepBack();
    } else if (!isDie) {
        DeathSequence(true);
    }
    HeadHaemorrhageEffect();
    HeadBloodLightEffect();
}

void Enemy::StepBack() {
    engine::GameObject& self = gameObject();
    engine::Handle<Enemy> handle(this);
    // Moves 10 units along the facing sign in 0.3 seconds, so from x 300 to 290 when it is -1. The
    // climb starts only when this move is done.
    engine::DoLocalMoveX(self, self.LocalPosition().x + 10 * Facing(), 0.3f).OnComplete([handle] {
        if (Enemy* e = handle.Get()) e->UpTheSteps();
    });
}

// Starts the fall and pays the drops, once per enemy. The fall takes 2 seconds, then Die runs.
void Enemy::DeathSequence(bool head) {
    // Set first, so that another hit during the fall cannot count the kill or pay the drops again.
    isDie = true;
    if (GameController* gc = GameController::_instance.Get()) gc->SetKillNum(gc->KillNum() + 1);
    // Has to come before the treasure box test, which takes a count of 1 as the run's first kill
    // and then gives a helmet.
    if (GameSave* save = GameSave::_instance.Get()) save->SetKillNumOfInnings(save->KillNumOfInnings() + 1);
    TestingFallDownCoin();
    TestingFallDownTreasureBox();
    // Off once this physics step's contacts are delivered: a bullet of the
    // same tap striking in the same moment still counts, later ones pass.
    Invoke("CancelCollision", 0);

    engine::GameObject& self = gameObject();
    const float s = Facing();
    jump.Kill();
    const engine::Vec3 at = self.LocalPosition();
    engine::Handle<Enemy> handle(this);
    // A head hit throws the body 400 along the facing sign and 1800 down, over an arc of 1000. A
    // body hit drops it 800 straight down, over an arc of 500.
    jump = (head ? engine::DoLocalJump(self, at - engine::Vec3{-400 * s, 1800, 0}, 1000, 1, 2)
                 : engine::DoLocalJump(self, at - engine::Vec3{0, 800, 0}, 500, 1, 2))
               .OnComplete([handle] {
                   if (Enemy* e = handle.Get()) e->Die();
               });
    // Two full turns, spread over the same 2 seconds as the fall.
    engine::DoLocalRotate(self, -720 * s, 2, engine::RotateMode::Add);

    // The body turns about its middle as it falls.
    if (engine::GameObject* icon = enemyIcon.Get()) {
        const auto* body = icon->GetComponent<engine::Sprite>();
        const float half = body ? body->Size().y * 0.5f : 0;
        icon->SetLocalPosition(icon->LocalPosition() - engine::Vec3{0, half, 0});
    }
    DoGunFallDown();
}

void Enemy::DoGunFallDown() {
    // The push is 50 upward and 50 against the facing sign.
    if (engine::GameObject* g = gun.Get()) DropGun(*g, engine::Vec3{-Facing(), 1, 0} * 50);
}

void Enemy::CancelCollision() {
    CancelBoxColliders(gameObject());
}

void Enemy::Die() {
    // Counted at the end of the fall, not at the killing shot. The coin test in the death sequence
    // relies on this: it still sees the count without this enemy.
    if (GameSave* save = GameSave::_instance.Get()) save->SetDieEnemyNum(save->DieEnemyNum() + 1);
    engine().Destroy(gameObject(), 2);
}

// The retreat (only after a hit that left hit points).

void Enemy::UpTheSteps() {
    GameController* gc = GameController::_instance.Get();
    engine::GameObject* flight = gc ? gc->Flight(gc->currentStepsNum + 1) : nullptr;
    const Map* map = flight ? flight->GetComponent<Map>() : nullptr;
    // A map also proves that the flight exists. Two children are needed because the second to last
    // one marks where the climb starts.
    if (!map || flight->ChildCount() < 2) return;
    const float fs = flight->LocalScale().x;
    const float s = Facing();
    const int n = map->stepsNum;
    // A marker at x 500 gives 120 on an unmirrored flight and -120 on a mirrored one.
    moveX = flight->Child(flight->ChildCount() - 2)->LocalPosition().x * fs - 380 * fs;
    engine::GameObject& self = gameObject();
    const engine::Vec3 at = self.LocalPosition();
    // The climb goes as far sideways as it goes up: a rise of 200 with facing 1 moves the enemy
    // 200 left and 200 up, in two hops.
    const float rise = Map::STEP * static_cast<float>(n);
    engine::Handle<Enemy> handle(this);
    engine()
        .Tweens()
        .Sequence(self.Id())
        .Append(engine::DoLocalMoveX(self, moveX, 0.3f))
        .Append(
            engine::DoLocalJump(self, engine::Vec3{moveX, at.y, at.z} + engine::Vec3{-rise * s, rise, 0}, 30, 2, 0.5f))
        .Append(engine::DoLocalMoveX(self, -(map->enemyShootX * s), 0.5f))
        .OnComplete([handle] {
            Enemy* e = handle.Get();
            if (!e) return;
            engine::Vec3 scale = e->gameObject().LocalScale();
            // Mirrored only after the last move, since the targets above were worked out with the
            // old facing sign.
            scale.x = -scale.x;
            e->gameObject().SetLocalScale(scale);
        });
}

}  // namespace game
