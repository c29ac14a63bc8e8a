#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/InstanceHandle.h"

namespace game {

// The start screen: the logo and the start buttons, which step aside while a
// side screen is open.
class StartViewCtrl : public engine::Component {
public:
    static inline engine::Handle<StartViewCtrl> _instance;

    void Awake() override { ClaimInstance(_instance, this); }
    void Start() override;
    void OnDestroy() override { ReleaseInstance(_instance, this); }

    // The logo fades and the buttons drop out of view.
    void ShowSpreadOutAnima();
    // Back again.
    void ShowConvergeAnima();

    engine::Handle<engine::GameObject> titel;
    engine::Handle<engine::GameObject> btnA;

private:
    void FadeLogo(float from, float to);
};

}  // namespace game
