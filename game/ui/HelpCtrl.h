#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/InstanceHandle.h"

namespace game {

// The help screen: a puppet show of one turn that loops, a swing, a tap, a
// shot and an enemy knocked off its step, every 3.16 s.
class HelpCtrl : public engine::Component {
public:
    static inline engine::Handle<HelpCtrl> _instance;

    void Awake() override;
    void OnDestroy() override { ReleaseInstance(_instance, this); }
    void VisitFields(engine::FieldVisitor& v) override {
        v("angle", angle);
        v("sightSpeed", sightSpeed);
    }

    void OpenHelpView();
    // Bound to the help screen's close button.
    void CloseHelpView();

    // The steps of the show, each scheduled by the one before.
    void StartAnima();
    void ShowClickAnima();
    void StartShoot();
    void EnemyJump();

    engine::Handle<engine::GameObject> view;
    engine::Handle<engine::GameObject> playerNPC;
    engine::Handle<engine::GameObject> enemyNPC;
    float angle = 45;
    float sightSpeed = 45;
    engine::Tween gunRoT;
    engine::Tween sightRoT;
    engine::Handle<engine::GameObject> bullet;
    engine::Handle<engine::GameObject> hand;

private:
    void FadeEnemy(float alpha);
    float SwingSeconds() const { return sightSpeed > 0 ? angle / sightSpeed : 1; }
};

}  // namespace game
