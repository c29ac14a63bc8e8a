/*
 * Builds one flight of stairs from prefabs, as children of its own object. init lays the steps
 * from the top down, then the landing, then works out the two shooting positions from the top
 * step, and at times adds an ornament. The ornament's turn is kept in the GameController, so it
 * carries on from flight to flight.
 */
#include "game/run/Map.h"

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
        // With endXNum 400 and three steps, they stand at (400, 0), (360, -40) and (320, -80), and
        // the landing at (0, -120).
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

    // Child 0 is the top step because the loop made it first. A top x of 400 gives playShootX 200
    // and enemyShootX 80.
    const float topX = flight.ChildCount() > 0 ? flight.Child(0)->LocalPosition().x : 0;
    playShootX = topX * 0.5f;
    enemyShootX = topX - 360 + 40;

    // About four flights in ten get an ornament.
    if (engine().Rng().Range(0.0f, 1.0f) > 0.6f) AddOrnament();
}

void Map::AddOrnament() {
    GameController* gc = GameController::_instance.Get();
    engine::GameObject* ornament = engine().Instantiate(kOrnament, &gameObject());
    if (!ornament) return;
    int alone = 0;  // without a run controller the names do not cycle
    int& turn = gc ? gc->ornamentNum : alone;
    const int count = static_cast<int>(DataConfig::ORNAMENT_NAME.size());
    // A turn outside the name list would index past its end, so it starts over at 0.
    if (turn < 0 || turn >= count) turn = 0;
    if (auto* sprite = ornament->GetComponentInChildren<engine::Sprite>(true)) {
        sprite->SetSpriteName(std::string(DataConfig::ORNAMENT_NAME[static_cast<std::size_t>(turn)]));
        sprite->MakePixelPerfect();
    }
    const float shift = turn == 2 ? 200.0f : 300.0f;
    ornament->SetLocalPosition(ornament->LocalPosition() + engine::Vec3{shift, 0, 0});
    // Stepped last, since the sprite name and the shift above both use the current turn.
    turn = (turn + 1) % count;
}

}  // namespace game
