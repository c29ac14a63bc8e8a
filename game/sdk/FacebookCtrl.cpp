/*
 * Forwards sharing, signing in and app-event logging to engine-wide services, keeping no state of
 * its own beyond the shared instance handle. What follows a share or a sign-in happens in
 * callbacks that capture nothing, so they don't need this component to be alive when they run. The
 * app-event methods pass straight through to SocialAppEvents.
 */
#include "game/sdk/FacebookCtrl.h"

#include <utility>

#include "engine/Engine.h"
#include "game/data/GameData.h"
#include "game/sdk/AttributionUtil.h"
#include "game/sdk/FBUtil.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

void Message(const std::string& text) {
    if (UIController* ui = UIController::_instance.Get()) ui->CreateMessageBtnBox(text);
}

// Both outcomes take the same path; only the message text and the flag on the logged event differ.
void ShareEnded(bool success) {
    GameData::Instance().SetFbAccount();
    Message(success ? FacebookCtrl::SHARE_SUCCESS : FacebookCtrl::SHARE_FAIL);
    if (AttributionUtil* events = AttributionUtil::Instance()) events->AddShareEndEvent(success);
}

}  // namespace

void FacebookCtrl::Awake() {
    ClaimInstance(_instance, this);
    Expose("FBLogin", [this] { FBLogin(); });
}

void FacebookCtrl::FBShare() {
    FBUtil::Instance(engine()).Shared([] { ShareEnded(true); }, [] { ShareEnded(false); });
}

void FacebookCtrl::FBLogin() {
    FBUtil::Instance(engine()).FBLogin({}, [](const std::map<std::string, std::string>& result) {
        auto it = result.find("result");
        // A reply without a "result" entry shows the bare LOGIN_MESSAGE prefix.
        Message(LOGIN_MESSAGE + (it != result.end() ? it->second : std::string()));
        GameData::Instance().SetFbAccount();
    });
}

bool FacebookCtrl::IsInitialized() const {
    return engine().Service<SocialAppEvents>().IsInitialized();
}

void FacebookCtrl::Init(std::function<void()> onDone) {
    engine().Service<SocialAppEvents>().Init(std::move(onDone));
}

void FacebookCtrl::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                               const AppEventParameters& parameters) {
    engine().Service<SocialAppEvents>().LogAppEvent(name, valueToSum, parameters);
}

}  // namespace game
