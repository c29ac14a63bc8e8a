/*
 * Eases the camera rig after the target's height in physics steps while a run is on, and offers a
 * shake and two fixed vertical moves.
 */
#include "game/run/MyFollowTarget.h"

#include "engine/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "game/InstanceHandle.h"
#include "game/run/GameController.h"

namespace game {

engine::Handle<MyFollowTarget> MyFollowTarget::_instance;

void MyFollowTarget::VisitFields(engine::FieldVisitor& v) {
    v("target", target);
    v("offset", offset);
    v("speed", speed);
    v("yMax", yMax);
    v("tempY", tempY);
}

void MyFollowTarget::Awake() {
    ClaimInstance(_instance, this);
}

void MyFollowTarget::OnDestroy() {
    ReleaseInstance(_instance, this);
}

void MyFollowTarget::FixedUpdate() {
    Follow(engine().Time().DeltaTime());
}

// With yMax 1000 this accepts heights between 1000 and 1640 and between 660 and 880, ends
// excluded. In the gap just below yMax, and after a deep fall, the rig holds still.
bool MyFollowTarget::InBand(float y) const {
    // Above the highest point so far, or a little below it (not a fall).
    return (y > yMax && y < yMax + 640) || (y > yMax - 340 && y < yMax - 120);
}

void MyFollowTarget::Follow(float dt) {
    GameController* gc = GameController::_instance.Get();
    if (!gc || gc->IsGameOver() || !gc->IsStartGame()) return;
    engine::GameObject* followed = target.Get();
    if (!followed) return;
    t += dt;
    const float y = followed->LocalPosition().y;
    if (!InBand(y)) return;
    if (y > yMax) yMax = y;
    engine::GameObject& rig = gameObject();
    // With dt 0.02 and speed 2 the rig covers 4% of the gap per step. The 10 is added on each
    // step, so for a still target it settles 10 / 0.04 = 250 above y - offset.y.
    tempY = engine::Lerp(rig.LocalPosition().y, y - offset.y, engine::Clamp01(dt * speed));
    rig.SetLocalPosition({0, tempY + 10, 0});
}

void MyFollowTarget::ShakeCamera() {
    engine::GameObject& rig = gameObject();
    const float x = rig.LocalPosition().x > 0 ? -5.0f : 5.0f;
    engine::Handle<engine::GameObject> handle(&rig);
    engine::DoLocalMoveX(rig, x, 0.05f).OnComplete([handle] {
        // Returns x to 0 but keeps the current y, which Follow may have changed meanwhile.
        if (engine::GameObject* r = handle.Get()) r->SetLocalPosition({0, r->LocalPosition().y, 0});
    });
}

void MyFollowTarget::ShotDown() {
    engine::DoLocalMoveY(gameObject(), -540, 0.5f);
}

void MyFollowTarget::Rise() {
    engine::DoLocalMoveY(gameObject(), -45, 0.5f);
}

}  // namespace game
