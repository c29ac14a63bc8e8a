#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Engine;
}

namespace game {

// A value of an app event keeps its type: whole numbers, flags, numbers, texts.
using AppEventValue = std::variant<bool, int, double, std::string>;
using AppEventParameters = std::map<std::string, AppEventValue>;

// The local stand-in of the social network's app-event log. Like the real one
// it must be initialised first, and the initialisation completes later on the
// main loop; events logged before that are refused. An engine service (an
// object only so that its completion can be a delayed call).
class SocialAppEvents : public engine::Object {
public:
    explicit SocialAppEvents(engine::Engine& engine) : engine_(engine) {}

    bool IsInitialized() const { return initialized_; }
    // `onDone` runs once initialised, never within this call.
    void Init(std::function<void()> onDone);
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const AppEventParameters& parameters);

private:
    void Complete();

    engine::Engine& engine_;
    bool initialized_ = false;
    bool completionScheduled_ = false;
    std::vector<std::function<void()>> waiting_;
};

}  // namespace game
