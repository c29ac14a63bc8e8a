#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "game/InstanceHandle.h"
#include "game/sdk/events/SocialAppEvents.h"

namespace game {

// The game's entry to sharing and signing in, with the messages and events
// that follow a share. Lives on the resident object.
class FacebookCtrl : public engine::Component {
public:
    static constexpr const char* SHARE_SUCCESS = " Share success ";
    static constexpr const char* SHARE_FAIL = " Share fail ";
    static constexpr const char* LOGIN_MESSAGE = " FBLogin  ";

    static inline engine::Handle<FacebookCtrl> _instance;

    void Awake() override;
    void OnDestroy() override { ReleaseInstance(_instance, this); }

    // Called after the share start was recorded (by the share buttons).
    void FBShare();
    // Signs in, tells the player the result and records the account.
    void FBLogin();

    // The social network's app-event log (the one engine-wide log that the
    // analytics wrapper writes to as well).
    bool IsInitialized() const;
    // `onDone` runs on the main loop once initialised, never within this call.
    void Init(std::function<void()> onDone);
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const AppEventParameters& parameters = {});
};

}  // namespace game
