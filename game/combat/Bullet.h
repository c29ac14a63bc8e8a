#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Collider2D;
class Trail;
}  // namespace engine

namespace game {

struct GunData;

// One bullet, the gunman's or an opponent's. A tween moves it; this part only
// decides, at the moment of contact, what the shot achieved.
class Bullet : public engine::Component {
public:
    static constexpr float LIFETIME = 2.0f;
    static constexpr int DEPTH = 4000;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void VisitFields(engine::FieldVisitor& v) override {
        v("bloodNode", bloodNode);
        v("isHit", isHit);
    }

    // Shot sound, sprite and trail of gun _id.
    void init(int _id);
    // The streak behind a bullet lasts as long as the bullet takes to fly its length.
    static float TrailSeconds(const GunData& gun);
    void SetTrailOf(const GunData& gun);
    void closeCollider();

    engine::TemplateRef bloodNode;
    engine::Handle<engine::Trail> trail;
    // Already scored: a head and a body entered in one step count once.
    bool isHit = false;

private:
    void ScoreHit(engine::Collider2D& other, bool head);
    void HitSteps(engine::Collider2D& other);
    void HitPlayer(engine::Collider2D& other);
};

}  // namespace game
