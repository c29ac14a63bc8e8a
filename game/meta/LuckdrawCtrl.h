#pragma once
#include "engine/scene/Component.h"
#include "game/InstanceHandle.h"

namespace game {

// The lucky draw; arrives with its own work.
class LuckdrawCtrl : public engine::Component {
public:
    static inline engine::Handle<LuckdrawCtrl> _instance;

    void Awake() override { ClaimInstance(_instance, this); }
    void OnDestroy() override { ReleaseInstance(_instance, this); }

    void CreateView() {}
    // Whether its view is on the screen; a second one never opens over it.
    bool IsOpen() const { return false; }
};

}  // namespace game
