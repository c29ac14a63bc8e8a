#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

// One flight of stairs: a top step, the steps below it and the landing, in
// that child order (so child 0 is the top step), and sometimes an ornament.
class Map : public engine::Component {
public:
    static constexpr float STEP = 40;

    void VisitFields(engine::FieldVisitor& v) override;

    // Builds the flight's children.
    void init(int stepsNum, int startXNum, int endXNum, int mapNum, bool isFastSteps);

    int StepsNum() const { return stepsNum; }
    int MapStartX() const { return mapStartX; }
    int MapEndX() const { return mapEndX; }

    int stepsNum = 1;
    float playShootX = 0;
    float enemyShootX = 0;
    int mapStartX = 0;
    int mapEndX = 0;
    int mapNum = 0;

private:
    // The x on this flight's landing where the gunman stood to shoot from the flight below.
    float StandXOnLanding() const;
    void AddOrnament(float standX);
};

}  // namespace game
