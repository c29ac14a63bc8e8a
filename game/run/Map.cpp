#include "game/run/Map.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/ui/Sprite.h"
#include "game/data/DataConfig.h"
#include "game/run/GameController.h"

namespace game {
namespace {

constexpr const char* kTopStep = "Prefabs/Map/steps";
constexpr const char* kStep = "Prefabs/Map/stepsMidie";
constexpr const char* kLanding = "Prefabs/Map/stepsTheLastOne";
constexpr const char* kOrnament = "Prefabs/Map/Ornament";

// Where a prop may stand. Every step of every flight lies within 240 of the
// middle, and the gunman stands to shoot on the outer part of a landing, half
// the flight's top x out; the first flight's landing has him 60 out. A prop
// keeps clear of the figure by kFigureClearance, toward the screen's edge.
constexpr float kHalfScreen = 360;
constexpr float kFirstStand = -60;
constexpr float kFigureClearance = 70;
constexpr float kEdgeInset = 6;
// Less of a prop than this, in the screen, and the flight goes without one.
constexpr float kLeastShown = 0.6f;

}  // namespace

void Map::VisitFields(engine::FieldVisitor& v) {
    v("stepsNum", stepsNum);
    v("playShootX", playShootX);
    v("enemyShootX", enemyShootX);
    v("mapStartX", mapStartX);
    v("mapEndX", mapEndX);
    v("mapNum", mapNum);
}

void Map::init(int stepsNum_, int startXNum, int endXNum, int mapNum_, bool isFastSteps) {
    mapStartX = startXNum;
    mapEndX = endXNum;
    stepsNum = stepsNum_;
    mapNum = mapNum_;
    engine::GameObject& flight = gameObject();

    // The top step at height 0; the others descend to the left.
    for (int i = 0; i < stepsNum; ++i) {
        engine::GameObject* step = engine().Instantiate(i == 0 ? kTopStep : kStep, &flight);
        if (step) step->SetLocalPosition({static_cast<float>(endXNum) - STEP * i, -STEP * i, 0});
    }
    engine::GameObject* landing = engine().Instantiate(kLanding, &flight);
    if (landing) {
        landing->SetLocalPosition({0, -STEP * stepsNum, 0});
        if (isFastSteps) {
            if (auto* edge = landing->GetComponent<engine::EdgeCollider2D>())
                edge->SetPoints({{-360, 0, 0}, {360, 0, 0}});
        }
    }

    const float topX = flight.ChildCount() > 0 ? flight.Child(0)->LocalPosition().x : 0;
    playShootX = topX * 0.5f;
    enemyShootX = topX - 360 + 40;

    if (engine().Rng().Range(0.0f, 1.0f) > 0.6f) AddOrnament(StandXOnLanding());
}

float Map::StandXOnLanding() const {
    // The flight below is mirrored against this one: where the gunman stood
    // on its top shows here at the other side.
    const engine::GameObject* container = gameObject().Parent();
    const int below = container ? container->ChildCount() - 2 : -1;
    if (below < 0 || container->Child(below + 1) != &gameObject()) return kFirstStand;
    const Map* map = container->Child(below)->GetComponent<Map>();
    return map ? -map->playShootX : kFirstStand;
}

void Map::AddOrnament(float standX) {
    GameController* gc = GameController::_instance.Get();
    engine::GameObject* ornament = engine().Instantiate(kOrnament, &gameObject());
    if (!ornament) return;
    int alone = 0;  // without a run controller the names do not cycle
    int& turn = gc ? gc->ornamentNum : alone;
    const int count = static_cast<int>(DataConfig::ORNAMENT_NAME.size());
    if (turn < 0 || turn >= count) turn = 0;
    float width = 0;
    if (auto* sprite = ornament->GetComponentInChildren<engine::Sprite>(true)) {
        sprite->SetSpriteName(std::string(DataConfig::ORNAMENT_NAME[static_cast<std::size_t>(turn)]));
        sprite->MakePixelPerfect();
        width = sprite->LocalRect().w;
    }
    // On this flight's own landing, at its far end: beyond where the gunman
    // stood, away from the walk to the steps and the steps themselves, and as
    // near the screen's edge as it goes, so that it sits back from the play.
    const float inner = standX - kFigureClearance;
    if (inner + kHalfScreen < kLeastShown * width) {
        engine().DestroyImmediate(*ornament);
        return;
    }
    const float centre = std::min(inner, -kHalfScreen + kEdgeInset + width) - width / 2;
    ornament->SetLocalPosition({centre, -STEP * static_cast<float>(stepsNum), 0});
    turn = (turn + 1) % count;
}

}  // namespace game
