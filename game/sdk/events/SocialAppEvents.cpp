/*
 * Completes initialisation on a later turn of the main loop and from then on writes app events to
 * the EventLog service. Init collects callbacks and schedules Complete, which sets the flag that
 * LogAppEvent checks and then runs them. An event logged earlier is dropped and not queued, so
 * callers should wait for their callback.
 */
#include "game/sdk/events/SocialAppEvents.h"

#include <exception>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Scheduler.h"
#include "game/sdk/events/EventLog.h"

namespace game {
namespace {

nlohmann::ordered_json ToJson(const AppEventValue& value) {
    // Each type becomes its own JSON type: true stays true, while 1 stays a number.
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

}  // namespace

void SocialAppEvents::Init(std::function<void()> onDone) {
    if (onDone) waiting_.push_back(std::move(onDone));
    // Calls made while a completion is pending share it; a call after it schedules another, so its
    // callback runs too.
    if (completionScheduled_) return;
    completionScheduled_ = true;
    // The real SDK answers from its own start-up; here the main loop's next delayed-call phase does.
    engine_.Calls().Schedule(Id(), "SocialAppEvents.Init", 0, [this] { Complete(); });
}

void SocialAppEvents::Complete() {
    completionScheduled_ = false;
    if (!initialized_) engine::Log::Info("app events: initialised");
    initialized_ = true;
    // Moved out before the loop because a callback may call Init again and add to waiting_. As
    // completionScheduled_ is already false, that call gets its own completion.
    std::vector<std::function<void()>> done = std::move(waiting_);
    waiting_.clear();
    for (auto& call : done) {
        // A callback that throws must not keep the later ones from running.
        try {
            call();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("app events: an initialisation callback failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("app events: an initialisation callback failed");
        }
    }
}

void SocialAppEvents::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                  const AppEventParameters& parameters) {
    if (!initialized_) {
        engine::Log::Warning("app events: '" + name + "' logged before initialisation; dropped");
        return;
    }
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) values[key] = ToJson(value);
    // Without a value the member is written as null, not left out.
    nlohmann::ordered_json sum = valueToSum ? nlohmann::ordered_json(*valueToSum) : nlohmann::ordered_json();
    engine_.Service<EventLog>().Append(
        {{"service", "app-events"}, {"name", name}, {"parameters", values}, {"valueToSum", sum}});
}

}  // namespace game
