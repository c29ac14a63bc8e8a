/*
 * Dresses a bullet for its gun and settles what it strikes. The tag of the touched collider picks
 * the outcome: a head or body scores and passes the hit to the opponent, the right flight of steps
 * leaves a mark, and the gunman is told he was hit. An outcome that goes through switches the
 * bullet's box colliders off first and destroys the bullet last. Contacts with other tags are
 * ignored.
 */
#include "game/combat/Bullet.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Trail.h"
#include "game/combat/Boss.h"
#include "game/combat/Enemy.h"
#include "game/combat/GunController.h"
#include "game/data/DataConfig.h"
#include "game/run/GameController.h"
#include "game/ui/AudioCtrl.h"
#include "game/ui/UIController.h"

namespace game {

void Bullet::Awake() {
    if (bloodNode.Empty()) bloodNode.path = "Prefabs/Game/blood";
    trail = gameObject().GetComponent<engine::Trail>();
}

void Bullet::Start() {
    if (auto* sprite = gameObject().GetComponent<engine::Sprite>()) sprite->depth = DEPTH;
    // A bullet that touches nothing and outlives its move goes anyway.
    engine().Destroy(gameObject(), LIFETIME);
}

// Each part is optional: a bullet without a sprite still gets its sound and trail, and an id
// without gun data leaves the trail time as it was.
void Bullet::init(int _id) {
    if (AudioCtrl* audio = AudioCtrl::Instance()) audio->PlayShotAudio(_id);
    if (auto* sprite = gameObject().GetComponent<engine::Sprite>()) {
        sprite->SetSpriteName("zidan_" + std::to_string(_id));
        sprite->MakePixelPerfect();
    }
    if (const GunData* gun = DataConfig::Instance().GunAt(_id)) SetTrailOf(*gun);
}

float Bullet::TrailSeconds(const GunData& gun) {
    // A trail 200 long at speed 2000 lasts 0.1 seconds. A speed of zero or less counts as 1, which
    // keeps the division valid.
    return static_cast<float>(gun.trailingLength) / static_cast<float>(std::max(gun.bulletSpeed, 1));
}

void Bullet::SetTrailOf(const GunData& gun) {
    // Looks the trail up again if the handle is empty, so this does not depend on Awake having
    // run.
    if (!trail) trail = gameObject().GetComponent<engine::Trail>();
    if (engine::Trail* streak = trail.Get()) streak->time = TrailSeconds(gun);
}

void Bullet::closeCollider() {
    for (auto* box : gameObject().GetComponents<engine::BoxCollider2D>()) box->SetEnabled(false);
}

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
    const engine::GameObject& touched = other.gameObject();
    if (touched.CompareTag("Head")) {
        ScoreHit(other, true);
    } else if (touched.CompareTag("Body")) {
        ScoreHit(other, false);
    } else if (touched.CompareTag("Steps")) {
        HitSteps(other);
    } else if (touched.CompareTag("Player")) {
        HitPlayer(other);
    }
}

void Bullet::ScoreHit(engine::Collider2D& other, bool head) {
    if (isHit) return;
    // Set before anything is scored, so a second head or body contact of the same bullet stops at
    // the test above.
    isHit = true;
    closeCollider();
    GameController* gc = GameController::_instance.Get();
    if (gc) {
        const int points = head ? DataConfig::HEAD_SCORE : DataConfig::BODY_SCORE;
        gc->AddScore(points, head);
        gc->AddExp(points);
    }
    // The collider sits on a child object; the Enemy or Boss component is looked up on its parent.
    if (engine::GameObject* opponent = other.gameObject().Parent()) {
        if (Enemy* enemy = opponent->GetComponent<Enemy>()) {
            head ? enemy->HitHead(gameObject()) : enemy->HitBody(gameObject());
        } else if (Boss* boss = opponent->GetComponent<Boss>()) {
            head ? boss->HitHead(gameObject()) : boss->HitBody(gameObject());
        }
    }
    if (gc) {
        // GunController clears this flag when a shot starts, so one scoring bullet is enough to
        // mark the whole shot as a hit.
        gc->isHit = true;
        gc->UpdateUI();
    }
    engine().Destroy(gameObject());
}

void Bullet::HitSteps(engine::Collider2D& other) {
    GameController* gc = GameController::_instance.Get();
    const engine::GameObject* flight = other.gameObject().Parent();
    // Only the steps in front of the opponent stop a bullet.
    if (!gc || !flight || flight != gc->Flight(gc->currentStepsNum)) return;
    closeCollider();
    // Roughly where it struck: the local positions up to the gun's holder, then the gunman's place.
    engine::Vec3 point;
    const engine::GameObject* node = &gameObject();
    // Adds the bullet's own position and those of up to three ancestors. Rotation and scale are
    // left out, which is why the point is only rough: (100, 0) in a parent at (40, 5) gives (140,
    // 5).
    for (int i = 0; i < 4 && node; ++i, node = node->Parent()) point += node->LocalPosition();
    if (const engine::GameObject* figure = gc->player.Get()) {
        const float s = figure->LocalScale().x < 0 ? -1.0f : 1.0f;
        // For a mirrored gunman x changes sign: a figure at x -200 with a negative scale adds 200.
        point += engine::Vec3{figure->LocalPosition().x * s, figure->LocalPosition().y, 0};
    }
    if (UIController* ui = UIController::_instance.Get()) ui->CreateWallSustEffect(point);
    engine().Destroy(gameObject());
}

void Bullet::HitPlayer(engine::Collider2D& other) {
    closeCollider();
    if (GunController* gun = other.gameObject().GetComponent<GunController>()) gun->HeHit();
    engine().Destroy(gameObject());
}

}  // namespace game
