#pragma once
#include <map>
#include <string>

namespace engine {
class Engine;
}

namespace game {

// The local stand-in of the install-attribution and event-tracking service:
// it takes the keys the real one needs and writes what it tracks to the event
// log. An engine service. The developer key is kept, never written anywhere.
class AttributionService {
public:
    using Values = std::map<std::string, std::string>;

    explicit AttributionService(engine::Engine& engine) : engine_(engine) {}

    void SetDevKey(std::string devKey) { devKey_ = std::move(devKey); }
    void SetAppId(std::string appId) { appId_ = std::move(appId); }
    void Init(std::string devKey, std::string callbackObject);

    bool IsStarted() const { return started_; }
    const std::string& AppId() const { return appId_; }
    const std::string& CallbackObject() const { return callbackObject_; }
    bool HasDevKey() const { return !devKey_.empty(); }

    void TrackEvent(const std::string& name, const Values& values);

private:
    engine::Engine& engine_;
    std::string devKey_;  // secret
    std::string appId_;
    std::string callbackObject_;
    bool started_ = false;
};

}  // namespace game
