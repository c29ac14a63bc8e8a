/*
 * Gives opponents their shared actions: aiming, firing, recoil, dropping the gun and switching off
 * their box colliders. AimTurn yields the angle that AimAndFire can swing the gun by, and the
 * callbacks passed to AimAndFire decide what happens at the shot and after the gun is lowered.
 * Apart from the gunman's and the run's instances, the functions work on the objects passed in and
 * keep no state between calls.
 */
#include "game/combat/OpponentMoves.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tween/Shortcuts.h"
#include "game/combat/Bullet.h"
#include "game/combat/GunController.h"
#include "game/combat/PhysicsLayers.h"
#include "game/run/GameController.h"

namespace game {
namespace {

constexpr const char* kBulletTemplate = "Prefabs/Game/bullet";

}  // namespace

float FacingOf(const engine::GameObject& opponent) {
    return opponent.LocalScale().x < 0 ? -1.0f : 1.0f;
}

engine::GameObject* ChildTagged(const engine::GameObject& opponent, std::string_view tag) {
    // Looks at direct children only and returns the first match.
    for (int i = 0; i < opponent.ChildCount(); ++i) {
        if (opponent.Child(i)->CompareTag(tag)) return opponent.Child(i);
    }
    return nullptr;
}

float AimTurn(engine::Vec3 facing, engine::Vec3 from, engine::Vec3 to) {
    engine::Vec3 line = to - from;
    const float length = line.Length();
    if (length > 0) line = line / length;
    // Facing must have length 1 for this to be a cosine. The clamp keeps rounding from pushing it
    // past 1, where acos gives NaN. Facing (-1, 0) with a target 100 left and 100 up gives 0.707,
    // so 45 degrees; the result has no sign. Equal points give 0, so 90 degrees.
    const float dot = std::clamp(facing.x * line.x + facing.y * line.y, -1.0f, 1.0f);
    return std::acos(dot) * engine::kRadToDeg;
}

void AimAndFire(engine::GameObject& opponent, engine::GameObject& gun, float turn, std::function<void()> fire,
                std::function<void()> lowered) {
    // Both tweens are queued now: the gun rises for 0.3 s and fires, then lowers from 1.5 s to 1.6
    // s. The added turns cancel out, leaving the gun at the rotation set here.
    gun.SetRotation(opponent.Rotation());
    engine::DoLocalRotate(gun, turn, 0.3f, engine::RotateMode::Add)
        .SetEase(engine::Ease::InQuad)
        .OnComplete(std::move(fire));
    engine::DoLocalRotate(gun, -turn, 0.1f, engine::RotateMode::Add)
        .SetEase(engine::Ease::InQuad)
        .SetDelay(1.5f)
        .OnComplete(std::move(lowered));
}

bool GunmanKnockedOff() {
    const GunController* gunman = GunController::_instance.Get();
    return gunman && gunman->IsHitJump();
}

void FireOpponentBullet(engine::GameObject& muzzle, int gunId) {
    // As a child of the muzzle the bullet flies along the muzzle's own x axis, whichever way that
    // points.
    engine::GameObject* bullet = muzzle.GetEngine().Instantiate(kBulletTemplate, &muzzle);
    if (!bullet) return;
    PhysicsLayers::MakeOpponentBullet(*bullet);
    if (Bullet* part = bullet->GetComponent<Bullet>()) part->init(gunId);
    engine::Handle<engine::GameObject> handle(bullet);
    engine::DoLocalMoveX(*bullet, 1000, 0.8f).OnComplete([handle] {
        // The bullet may already be gone before its 0.8 s flight ends, hence the handle.
        if (engine::GameObject* o = handle.Get()) o->GetEngine().Destroy(*o);
    });
}

void KickGun(engine::GameObject& gun, float facing) {
    // Whatever position the gun has now becomes its rest, so a new kick should wait until the 0.15
    // s return is over.
    const engine::Vec3 rest = gun.LocalPosition();
    const engine::Vec3 right = gun.Right();
    gun.SetLocalPosition(rest + engine::Vec3{right.x * 10 * facing, right.y * 10, 0});
    engine::DoLocalMove(gun, rest, 0.15f);
}

void DropGun(engine::GameObject& gun, engine::Vec3 push) {
    GameController* gc = GameController::_instance.Get();
    if (!gc) return;
    // Moved to the play field first, so the gun can fall on its own even if the opponent is
    // removed.
    gun.SetParent(&gc->gameObject(), true);
    if (auto* outline = gun.GetComponent<engine::PolygonCollider2D>()) outline->SetEnabled(true);
    if (auto* body = gun.GetComponent<engine::Rigidbody2D>()) {
        // The body must be dynamic before the push, since a force does not move a static or
        // kinematic one.
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->AddForce(push);
    }
    gun.GetEngine().Destroy(gun, 5);
}

void CancelBoxColliders(engine::GameObject& opponent) {
    // Inactive children are included; colliders of other shapes stay as they are.
    for (auto* box : opponent.GetComponentsInChildren<engine::BoxCollider2D>(true)) box->SetEnabled(false);
}

}  // namespace game
