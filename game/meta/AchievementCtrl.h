#pragma once
#include "engine/scene/Component.h"
#include "game/InstanceHandle.h"

namespace game {

// Achievements and military rank; arrives with its own work.
class AchievementCtrl : public engine::Component {
public:
    static inline engine::Handle<AchievementCtrl> _instance;

    void Awake() override { ClaimInstance(_instance, this); }
    void OnDestroy() override { ReleaseInstance(_instance, this); }

    // A newly reached achievement since the last test.
    bool TestingNewAchievement() { return false; }
    bool TestingRedDot() { return false; }
    void OpenAchievementView() {}
    void CloseView() {}
};

}  // namespace game
