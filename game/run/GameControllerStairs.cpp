/*
 * Builds the stairs as flights stacked under mapA, colours them, and adds and retires flights
 * during a run. DrawMap has to come first: it lays the opening flights and picks colorNum, which
 * GetMapColor turns into the base colour for all later shading. CreateSteps then adds one black
 * flight at a time through AddFlight, and ChangeStepsColor lights it and brightens those below.
 * ChangeStepsCollider finds its flight by child index in mapA, so old flights are switched off
 * rather than removed, which would shift the indices.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/render/SceneWalk.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/data/DataConfig.h"
#include "game/run/GameController.h"
#include "game/run/Map.h"
#include "game/run/MyFollowTarget.h"
#include "game/run/Ornament.h"
#include "game/run/StairsMath.h"

namespace game {
namespace {

// Six bands of five levels, three colours each: a level draws one of its
// band's colours, so every five levels the stairs change their look
// (levels 31 on start the bands over).
constexpr std::array<std::string_view, 18> kPalette{
    "#6e6d9a", "#5476ac", "#308dd7",  // levels 1-5: dusk blues
    "#5bad67", "#7da739", "#2d614a",  // 6-10: park greens
    "#a7a361", "#b0916b", "#b9674d",  // 11-15: sandstone
    "#945d5f", "#b93861", "#d35898",  // 16-20: brick reds
    "#945d87", "#6d5997", "#9c9c9c",  // 21-25: violets and concrete
    "#aacfe6", "#1e6c82", "#4fb7aa",  // 26-30: harbour teals
};
// With three colours to a band, the palette's length must stay a multiple of kBandColours, since
// DrawMap derives the number of bands by dividing: 18 / 3 gives 6.
constexpr int kBandLevels = 5;
constexpr int kBandColours = 3;
constexpr const char* kFlightTemplate = "Prefabs/Map/map";
// Flights further than this below the camera are switched off.
constexpr float kCullDistance = 1000;
// Room kept around a start screen label, whichever language its text is in.
constexpr float kLabelMargin = 16;

// Takes either letter case; a character that is no hex digit counts as 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// Expects "#rrggbb": the offsets 1, 3 and 5 step over the '#', and a shorter text would be read
// past its end. In "#6e6d9a" the red pair 6e is 6 * 16 + 14 = 110, and 110 / 255 is about 0.43.
engine::Color ParseHex(std::string_view text) {
    auto byte = [text](std::size_t at) { return (HexDigit(text[at]) * 16 + HexDigit(text[at + 1])) / 255.0f; };
    return {byte(1), byte(3), byte(5), 1};
}

// The result is not capped, so a factor above 1 can push a channel past 1. Alpha is set to 1
// whatever the input had.
engine::Color Shade(engine::Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, 1};
}

// How each piece of a flight takes its colour: the steps (tops, faces and
// the columns under them) lifted toward white, the wall behind them deep,
// and the props on the landings between the two and greyed, so that the
// stairs stand out from the wall at every height (a luminance contrast of
// 3:1 or more) and the props sit back.
constexpr float kStepLift = 0.45f;
constexpr float kWallShade = 0.38f;
constexpr float kPropShade = 0.6f;

// The object's name decides the treatment, so renaming "Wall" or "Ornament" in the flight template
// would have those pieces coloured as steps.
engine::Color ColorOfPiece(const engine::Sprite& sprite, engine::Color c) {
    const std::string& name = sprite.gameObject().Name();
    if (name == "Wall") return Shade(c, kWallShade);
    if (name == "Ornament") {
        // Each channel moves halfway to the average, then darkens. For (0.6, 0.3, 0.3) the average
        // is 0.4, so red becomes (0.3 + 0.2) * 0.6 = 0.30 and the others (0.15 + 0.2) * 0.6 =
        // 0.21.
        const float grey = (c.r + c.g + c.b) / 3;
        auto mute = [grey](float v) { return (0.5f * v + 0.5f * grey) * kPropShade; };
        return {mute(c.r), mute(c.g), mute(c.b), 1};
    }
    // Covers 45% of the way from the channel to 1, so 0.4 becomes 0.4 + 0.6 * 0.45 = 0.67. The cap
    // comes first because ChangeStepsColor passes shades above 1, and those should end at exactly
    // 1.
    auto lift = [](float v) { return std::min(1.0f, v) + (1 - std::min(1.0f, v)) * kStepLift; };
    return {lift(c.r), lift(c.g), lift(c.b), 1};
}

// Every sprite a flight's child carries (the piece itself and anything under it).
template <class Fn>
void ForEachSprite(engine::GameObject& flight, Fn&& fn) {
    // Starts from the children, so a sprite on the flight object itself is not visited.
    for (int i = 0; i < flight.ChildCount(); ++i) {
        for (auto* sprite : flight.Child(i)->GetComponentsInChildren<engine::Sprite>(true)) fn(*sprite);
    }
}

}  // namespace

engine::Color GameController::PieceColor(const engine::Sprite& piece, engine::Color shade) {
    return ColorOfPiece(piece, shade);
}

// The order of kPalette must be kept, because DrawMap works out colorNum as a position in it.
std::vector<engine::Color> GameController::BuildPalette() {
    std::vector<engine::Color> palette;
    palette.reserve(kPalette.size());
    for (std::string_view hex : kPalette) palette.push_back(ParseHex(hex));
    return palette;
}

engine::Color GameController::GetMapColor() const {
    // White stands in while no palette is loaded, which also keeps the modulo below from dividing
    // by zero.
    if (mapColor.empty()) return engine::Color::White();
    const engine::Color c = mapColor[static_cast<std::size_t>(colorNum) % mapColor.size()];
    return {c.r, c.g, c.b, 1};
}

// Needs a flight to stand on and returns null without one. If either flight lacks its Map, the new
// one is returned without being planned or moved.
engine::GameObject* GameController::AddFlight(int gap, int maxSNum, int mapNum) {
    engine::GameObject* container = mapA.Get();
    if (!container || container->ChildCount() == 0) return nullptr;
    // Taken before Instantiate puts the new flight into the same container; afterwards the last
    // child could be the new flight itself.
    engine::GameObject* previous = container->Child(container->ChildCount() - 1);
    const Map* below = previous->GetComponent<Map>();
    engine::GameObject* flight = engine().Instantiate(kFlightTemplate, container);
    Map* map = flight ? flight->GetComponent<Map>() : nullptr;
    if (!map || !below) return flight;
    auto& rng = engine().Rng();
    // The plan starts from mapEndX of the flight below, which ties the two together. The random
    // source goes in as a function, so PlanFlight draws from the engine's generator without
    // needing the engine.
    const FlightPlan plan = PlanFlight(gap, below->mapEndX, maxSNum, [&rng](int a, int b) { return rng.Range(a, b); });
    map->init(plan.stepsNum, plan.startX, plan.topX, mapNum, false);
    // Its landing is level with the top step below.
    engine::Vec3 p = flight->LocalPosition();
    p.y = previous->LocalPosition().y + Map::STEP * static_cast<float>(plan.stepsNum);
    flight->SetLocalPosition(p);
    return flight;
}

void GameController::DrawMap() {
    engine::GameObject* container = mapA.Get();
    if (!container) return;
    const int bands = static_cast<int>(kPalette.size()) / kBandColours;
    // Integer division groups the levels: level 7 gives 6 / 5 = 1, so its colours start at index
    // 3, and level 31 gives 30 / 5 = 6, which wraps to band 0. A level below 1 is treated as 1.
    const int band = ((std::max(level, 1) - 1) / kBandLevels) % bands;
    colorNum = band * kBandColours + engine().Rng().Range(0, kBandColours);
    const StageData stage = DataConfig::Instance().StageFor(level);
    // Read only after colorNum is set, as GetMapColor depends on it.
    const engine::Color base = GetMapColor();
    const std::vector<engine::Rect> labels = StartLabelBoxes();
    for (int m = 0; m < FIRST_FLIGHTS; ++m) {
        engine::GameObject* flight = nullptr;
        // The bottom flight is made by hand with fixed values, because AddFlight can only build on
        // an existing one.
        if (m == 0) {
            flight = engine().Instantiate(kFlightTemplate, container);
            Map* map = flight ? flight->GetComponent<Map>() : nullptr;
            if (!map) return;
            map->init(2, 440, 480, 0, true);
            engine::Vec3 p = flight->LocalPosition();
            p.y = -200;
            flight->SetLocalPosition(p);
        } else {
            flight = AddFlight(engine().Rng().Range(std::max(stage.gapMin, 2), stage.gapMax), stage.maxSNum, m);
            if (!flight) return;
        }
        // Mirroring every second flight makes the stairs turn back and forth on the way up.
        if (m % 2 == 0) {
            engine::Vec3 scale = flight->LocalScale();
            scale.x = -scale.x;
            flight->SetLocalScale(scale);
        }
        // Done once the flight is placed and mirrored, since both move the prop on screen, and
        // before colouring, so a removed prop is no longer among the sprites.
        KeepPropOffLabels(*flight, labels);
        // The bottom flight at full colour, each one above a tenth darker.
        const engine::Color shade = Shade(base, static_cast<float>(10 - m) / 10);
        // The shade runs from 1.0 for flight 0 to 0.1 for flight 9, and depth falls by one per
        // flight. CreateSteps continues that depth sequence.
        ForEachSprite(*flight, [m, shade](engine::Sprite& sprite) {
            sprite.depth = -m;
            sprite.SetColor(PieceColor(sprite, shade));
        });
    }
}

std::vector<engine::Rect> GameController::StartLabelBoxes() const {
    std::vector<engine::Rect> boxes;
    engine::GameObject* view = engine().FindObject("UINode/StartView");
    // With the start screen hidden there is nothing to keep clear, and the empty list lets every
    // prop stay.
    if (!view || !view->ActiveInHierarchy()) return boxes;
    for (auto* label : view->GetComponentsInChildren<engine::Label>(false)) {
        if (label->Text().empty()) continue;
        // Converted with toDesign, as the prop's box is in KeepPropOffLabels, so that the two can
        // be compared. The margin is then added on every side: a label at x 50 and 100 wide
        // becomes 34 and 132.
        engine::Rect r = label->LocalRect().Transformed(engine::StateOf(engine(), label->gameObject()).toDesign);
        boxes.push_back({r.x - kLabelMargin, r.y - kLabelMargin, r.w + 2 * kLabelMargin, r.h + 2 * kLabelMargin});
    }
    return boxes;
}

void GameController::KeepPropOffLabels(engine::GameObject& flight, const std::vector<engine::Rect>& labels) {
    Ornament* prop = flight.GetComponentInChildren<Ornament>(true);
    auto* sprite = prop ? prop->gameObject().GetComponent<engine::Sprite>() : nullptr;
    if (!sprite) return;
    const engine::Rect box = sprite->LocalRect().Transformed(engine::StateOf(engine(), sprite->gameObject()).toDesign);
    for (const engine::Rect& label : labels) {
        if (box.Intersect(label).Empty()) continue;
        // Left out, and its name goes to the next decorated flight.
        engine().DestroyImmediate(prop->gameObject());
        const int names = static_cast<int>(DataConfig::ORNAMENT_NAME.size());
        // Steps back by one and wraps. Adding names - 1 instead of subtracting 1 avoids a negative
        // remainder: with five names, 3 becomes 2 and 0 becomes 4.
        ornamentNum = (ornamentNum + names - 1) % names;
        return;
    }
}

void GameController::CreateSteps() {
    engine::GameObject* container = mapA.Get();
    if (!container || container->ChildCount() == 0) return;
    // Must be fetched before AddFlight, after which the last child is no longer the flight below.
    engine::GameObject* previous = container->Child(container->ChildCount() - 1);
    const int gapRange = engine().Rng().Range(DataConfig::Instance().NextStageFor(level).gapMin,
                                              DataConfig::Instance().NextStageFor(level).gapMax);
    const int maxSNum = DataConfig::Instance().StageFor(level).maxSNum;
    engine::GameObject* flight = AddFlight(gapRange, maxSNum, currentStepsNum);
    if (!flight) return;

    engine::Vec3 scale = flight->LocalScale();
    // Takes the opposite side to the flight below: with a template scale of 1, a previous -1 gives
    // 1 and a previous 1 gives -1.
    scale.x = -(previous->LocalScale().x * scale.x);
    flight->SetLocalScale(scale);

    // Continues one below the previous flight, so after DrawMap's 0 to -9 the next is -10. If no
    // sprite is found on the first child, counting starts from 0.
    int depth = 0;
    if (previous->ChildCount() > 0) {
        if (auto* top = previous->Child(0)->GetComponentInChildren<engine::Sprite>(true)) depth = top->depth;
    }
    // Drawn black, then lit by ChangeStepsColor.
    ForEachSprite(*flight, [depth](engine::Sprite& sprite) {
        sprite.depth = depth - 1;
        // Set directly, because PieceColor would lift the steps of a black shade to 0.45 grey.
        sprite.SetColor(engine::Color::Black());
    });

    for (auto& holder : stepsColliderA) {
        if (engine::GameObject* object = holder.Get()) {
            for (auto* edge : object->GetComponents<engine::EdgeCollider2D>()) edge->SetEnabled(true);
        }
    }
    // Emptied so that each listed object is handled once; entries whose object is gone were
    // skipped above.
    stepsColliderA.clear();

    if (MyFollowTarget* rig = MyFollowTarget::_instance.Get()) {
        const float cameraY = rig->gameObject().LocalPosition().y;
        for (int i = 0; i < container->ChildCount(); ++i) {
            engine::GameObject* f = container->Child(i);
            // Flights already off are passed over. With the camera at 1500, those below 500 are
            // switched off.
            if (f->ActiveSelf() && f->LocalPosition().y < cameraY - kCullDistance) f->SetActive(false);
        }
    }
}

void GameController::ChangeStepsColor() {
    engine::GameObject* container = mapA.Get();
    if (!container) return;
    const int c = container->ChildCount();
    const engine::Color base = GetMapColor();
    for (int i = 0; i < c; ++i) {
        engine::GameObject* flight = container->Child(i);
        // Skipped flights still count in c, so the shades of the visible ones do not jump when low
        // flights are switched off.
        if (!flight->ActiveSelf()) continue;
        // Not capped: low flights are tweened past the palette colour.
        const engine::Color target = Shade(base, static_cast<float>(c - i) / 10);
        // With 12 flights the top one gets 0.1, the third from the bottom 1.0 and the lowest 1.2.
        // With ten flights the factors equal DrawMap's, and each added flight brightens the others
        // by a tenth.
        ForEachSprite(*flight,
                      [target](engine::Sprite& sprite) { engine::DoColor(sprite, PieceColor(sprite, target), 0.8f); });
    }
}

// Switches on the edge colliders that sit directly on the pieces of flight currentStepsNum, not
// those deeper down. Does nothing if that flight does not exist yet.
void GameController::ChangeStepsCollider() {
    engine::GameObject* flight = Flight(currentStepsNum);
    if (!flight) return;
    for (int i = 0; i < flight->ChildCount(); ++i) {
        for (auto* edge : flight->Child(i)->GetComponents<engine::EdgeCollider2D>()) edge->SetEnabled(true);
    }
}

// Call it once for each new grain. The 16th entry makes the excess 1, so the oldest is destroyed
// and dropped from the front. Grains that are already gone still count toward the limit until they
// are dropped.
void GameController::TestOutMaxGrainList(engine::GameObject& _grain) {
    grainList.emplace_back(&_grain);
    if (static_cast<int>(grainList.size()) <= GRAIN_MAX) return;
    const std::size_t excess = grainList.size() - GRAIN_MAX;
    for (std::size_t i = 0; i < excess; ++i) {
        // The method is static, so the engine is reached through the grain. Destroying has to come
        // before the erase, which discards the handles.
        if (engine::GameObject* old = grainList[i].Get()) old->GetEngine().Destroy(*old);
    }
    grainList.erase(grainList.begin(), grainList.begin() + static_cast<std::ptrdiff_t>(excess));
}

}  // namespace game
