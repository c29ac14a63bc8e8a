/*
 * Takes the keys the attribution service starts with and passes each tracked event on to the
 * EventLog service.
 */
#include "game/sdk/events/AttributionService.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/sdk/events/EventLog.h"

namespace game {

void AttributionService::Init(std::string devKey, std::string callbackObject) {
    // An empty key keeps the one SetDevKey gave earlier.
    if (!devKey.empty()) devKey_ = std::move(devKey);
    callbackObject_ = std::move(callbackObject);
    if (devKey_.empty()) engine::Log::Warning("attribution: started without a developer key");
    // A repeated call has already updated the key and callback object above; only the start
    // message is skipped.
    if (started_) return;
    started_ = true;
    engine::Log::Info("attribution: started for " + appId_ + ", answering to '" + callbackObject_ + "'");
}

void AttributionService::TrackEvent(const std::string& name, const Values& values) {
    // Made an object at once, so an event without values carries {} and not null.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) parameters[key] = value;
    engine_.Service<EventLog>().Append({{"service", "attribution"}, {"name", name}, {"parameters", parameters}});
}

}  // namespace game
