#pragma once
#include "engine/scene/Component.h"

namespace game {

// One page tab of the hit-and-kill pages.
class AchievementToggleBtn : public engine::Component {
public:
    void Awake() override {
        Expose("ClickHAKPageBtn", [this] { ClickHAKPageBtn(); });
    }
    void ClickHAKPageBtn();
};

}  // namespace game
