#pragma once
#include "engine/scene/Component.h"

namespace game {

// The buttons that open the two rankings (on the start screen).
class RankingButtons : public engine::Component {
public:
    void Awake() override;
    void ClickRankBtn();
    void ClickAchievementRankBtn();
};

// Registers the online parts: the rankings, the share sheet, the script lines
// "share ok" and "share cancel", and the dump member "online".
void RegisterOnline(engine::Engine& engine);

}  // namespace game
