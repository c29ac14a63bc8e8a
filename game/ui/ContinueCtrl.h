#pragma once
#include "engine/scene/Component.h"
#include "game/InstanceHandle.h"

namespace game {

// The continue screen after a knock-off; its screen arrives with its own work.
class ContinueCtrl : public engine::Component {
public:
    static inline engine::Handle<ContinueCtrl> _instance;

    void Awake() override { ClaimInstance(_instance, this); }
    void OnDestroy() override { ReleaseInstance(_instance, this); }

    void OpenView() {}
    void ContinueVideo() {}
    void SuccessContinue() {}
    void CloseView() {}
};

}  // namespace game
