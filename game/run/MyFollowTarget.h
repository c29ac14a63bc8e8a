#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {

// Moves the camera rig up the stairs behind the gunman, within bands around
// the highest height reached, and offers the screens' camera moves.
class MyFollowTarget : public engine::Component {
public:
    static engine::Handle<MyFollowTarget> _instance;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void VisitFields(engine::FieldVisitor& v) override;

    // One follow step of `dt` seconds (the physics step).
    void Follow(float dt);
    // Whether a target height is inside one of the bands around yMax.
    bool InBand(float y) const;
    void ShakeCamera();
    void ShotDown();
    void Rise();

    engine::Handle<engine::GameObject> target;
    engine::Vec3 offset;
    float speed = 2;
    float yMax = 0;
    float tempY = 0;
    float t = 0;
};

}  // namespace game
