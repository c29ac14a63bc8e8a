#pragma once
#include <string>

#include "game/net/CheckRankItem.h"

namespace game {

// A row of the achievement ranking: the military rank's badge and name, and the points.
class RankAchievementItem : public RankRow {
public:
    void VisitFields(engine::FieldVisitor& v) override;
    // The badge of a 0-based achievement level and the text in the rank name's place.
    void SetAchievement(int level, const std::string& rankText);
    void SetPoints(int points);
    std::string AchievementText() const;
    std::string PointText() const;

    engine::Handle<engine::GameObject> achievementIcon;
    engine::Handle<engine::GameObject> achievementLabel;
    engine::Handle<engine::GameObject> pointLabel;
};

}  // namespace game
