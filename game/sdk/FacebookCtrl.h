#pragma once
#include "engine/scene/Component.h"
#include "game/InstanceHandle.h"

namespace game {

// Sharing and sign-in; arrives with the social work.
class FacebookCtrl : public engine::Component {
public:
    static inline engine::Handle<FacebookCtrl> _instance;

    void Awake() override { ClaimInstance(_instance, this); }
    void OnDestroy() override { ReleaseInstance(_instance, this); }

    void FBShare() {}
};

}  // namespace game
