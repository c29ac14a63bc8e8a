#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "game/InstanceHandle.h"

namespace game {

// Analytics events; the services arrive with the analytics work.
class AttributionUtil : public engine::Component {
public:
    static inline engine::Handle<AttributionUtil> _instance;
    static AttributionUtil* Instance() { return _instance.Get(); }

    void Awake() override { ClaimInstance(_instance, this); }
    void OnDestroy() override { ReleaseInstance(_instance, this); }

    void StartGameEvent() {}
    void EndGameEvent(int /*level*/, int /*score*/, bool /*isComplete*/) {}
    void AddLevelEvent(int /*level*/) {}
    void AddShareStartEvent(const std::string& /*type*/) {}

    std::string shareType;
    std::string adTyoe;
};

}  // namespace game
