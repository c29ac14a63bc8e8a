#pragma once
#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "game/InstanceHandle.h"
#include "game/sdk/events/SocialAppEvents.h"

namespace engine {
class Engine;
}

namespace game {

// The one place the game reports its events through: each goes to the
// attribution service and then to the social network's app-event log. Lives
// on its own object, made on first use and kept through scene loads.
class AttributionUtil : public engine::Component {
public:
    using Parameters = std::map<std::string, std::string>;

    static inline engine::Handle<AttributionUtil> _instance;

    // The wrapper, made on first use in this engine. Never null.
    static AttributionUtil* Instance(engine::Engine& engine);
    // The wrapper, made on first use in the engine the game module was
    // registered with (or that last asked for it); null with no such engine.
    static AttributionUtil* Instance();
    // Lets Instance() make the wrapper in this engine, until the engine goes.
    static void BindEngine(engine::Engine& engine);

    void Awake() override;
    void OnDestroy() override { ReleaseInstance(_instance, this); }

    void StartGameEvent();
    void EndGameEvent(int level, int score, bool isComplete);
    void AddLevelEvent(int level);
    void AddShareStartEvent(const std::string& type);
    void AddShareEndEvent(bool isSuccess);
    void StartAdEvent(const std::string& type);
    void FailAdEvent();
    void WatchedAdEvent();
    // Kept for screens that may report them; nothing calls these yet.
    void AddCompleteToturialEvent(int toturialLevel);
    void UnlockItem(const std::string& itemName, int count);
    void VideoStart();
    void VideoFail();
    void VideoWatched();
    void AddRateEvent();

    // The return events for a start at `now` (public so that tests can move the clock).
    void ProcessDate(std::chrono::system_clock::time_point now);
    // The stored form of a moment: seconds since 1970-01-01 00:00 local time.
    static long long SecondsSinceLocalEpoch(std::chrono::system_clock::time_point when);

    std::string shareType;
    std::string adTyoe;

private:
    void InitAttribution();
    void AddAttributionEvent(const std::string& eventType, const Parameters& parms = {});
    void AddFBEvent(const std::string& eventType, float valueToSum, const AppEventParameters& parms = {});
    // The social sign-in set-up that runs once the app-event log is
    // initialised, before the pending event goes out. Empty until sign-in exists.
    void FBInit() {}
};

}  // namespace game
