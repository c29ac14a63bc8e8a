#include "game/sdk/FacebookCtrl.h"

#include <utility>

#include "engine/Engine.h"

namespace game {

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
