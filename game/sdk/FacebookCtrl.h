#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "game/InstanceHandle.h"
#include "game/sdk/events/SocialAppEvents.h"

namespace game {

// Sharing and sign-in; arrives with the social work.
class FacebookCtrl : public engine::Component {
public:
    static inline engine::Handle<FacebookCtrl> _instance;

    void Awake() override { ClaimInstance(_instance, this); }
    void OnDestroy() override { ReleaseInstance(_instance, this); }

    void FBShare() {}

    // The social network's app-event log (the one engine-wide log that the
    // analytics wrapper writes to as well).
    bool IsInitialized() const;
    // `onDone` runs on the main loop once initialised, never within this call.
    void Init(std::function<void()> onDone);
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const AppEventParameters& parameters = {});
};

}  // namespace game
