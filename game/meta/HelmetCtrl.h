#pragma once
#include "engine/scene/Component.h"
#include "game/InstanceHandle.h"

namespace game {

// The helmet bar and the free-helmet offer; arrives with the helmet work.
class HelmetCtrl : public engine::Component {
public:
    static inline engine::Handle<HelmetCtrl> _instance;

    void Awake() override { ClaimInstance(_instance, this); }
    void OnDestroy() override { ReleaseInstance(_instance, this); }

    void StartGameInitHelmet() {}
    void UpdateHelmet() {}
    void ClickHelmetBtn() {}
    void SuccessFreeHelmet() {}
    void CloseView() {}
};

}  // namespace game
