// Where the props (cars, benches, lamps) stand: never across the stairs'
// path (the steps, the walk to them, where the figures stand) and never
// through a label of the start screen, over many generated flights.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SceneWalk.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/data/SaveKeys.h"
#include "game/run/Ornament.h"
#include "tests/game/PlayFixture.h"

namespace game::test {
namespace {

// Taller than any figure standing on a step, with its gun raised.
constexpr float kFigureHeight = 130;
constexpr float kFigureHalfWidth = 40;

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return !a.Intersect(b).Empty();
}

std::string Describe(const engine::Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + " " + std::to_string(r.w) + " x " +
           std::to_string(r.h) + "]";
}

class PropPlacement : public PlayTest {
protected:
    explicit PropPlacement(std::uint64_t seed = 7) : PlayTest(seed) {}

    engine::Rect DesignRect(const engine::Widget& widget) {
        return widget.LocalRect().Transformed(engine::StateOf(engine, widget.gameObject()).toDesign);
    }
    engine::Vec2 DesignPoint(const engine::GameObject& object, engine::Vec2 local) {
        return engine::StateOf(engine, object).toDesign.Apply(local);
    }

    std::vector<engine::Rect> Props() {
        std::vector<engine::Rect> boxes;
        for (auto* prop : Run().mapA->GetComponentsInChildren<Ornament>(false)) {
            if (auto* sprite = prop->gameObject().GetComponent<engine::Sprite>()) boxes.push_back(DesignRect(*sprite));
        }
        return boxes;
    }

    // The stairs' path: every step with the room a figure takes above it,
    // and on every landing the walk from where the gunman stood on the
    // flight below to the flight's lowest step.
    std::vector<engine::Rect> Path() {
        std::vector<engine::Rect> boxes;
        engine::GameObject& flights = *Run().mapA;
        for (int f = 0; f < flights.ChildCount(); ++f) {
            engine::GameObject& flight = *flights.Child(f);
            if (!flight.ActiveInHierarchy()) continue;
            const Map& map = *flight.GetComponent<Map>();
            float lowest = 0;
            for (int i = 0; i < map.stepsNum; ++i) {
                const engine::Rect step = DesignRect(*flight.Child(i)->GetComponent<engine::Sprite>());
                boxes.push_back({step.x, step.y, step.w, step.h + kFigureHeight});
                if (i == map.stepsNum - 1) lowest = step.x + step.w / 2;
            }
            // Where the gunman shoots from once he has climbed this flight.
            const engine::Vec2 top = DesignPoint(flight, {map.playShootX, 0});
            boxes.push_back({top.x - kFigureHalfWidth, top.y, 2 * kFigureHalfWidth, kFigureHeight});
            if (f == 0) continue;
            const engine::GameObject& below = *flights.Child(f - 1);
            const engine::Vec2 stood = DesignPoint(below, {below.GetComponent<Map>()->playShootX, 0});
            const float from = std::min(stood.x - kFigureHalfWidth, lowest);
            const float to = std::max(stood.x + kFigureHalfWidth, lowest);
            boxes.push_back({from, stood.y, to - from, kFigureHeight});
        }
        return boxes;
    }

    // Every prop is clear of the path; returns how many were looked at.
    int ExpectPropsOffThePath(const std::string& where) {
        const std::vector<engine::Rect> path = Path();
        const std::vector<engine::Rect> props = Props();
        for (const engine::Rect& prop : props) {
            for (const engine::Rect& part : path)
                EXPECT_FALSE(Overlap(prop, part)) << where << ": prop " << Describe(prop) << " on " << Describe(part);
        }
        return static_cast<int>(props.size());
    }

    std::vector<engine::Rect> StartLabels() {
        std::vector<engine::Rect> boxes;
        engine::GameObject* view = engine.FindObject("UINode/StartView");
        if (!view || !view->ActiveInHierarchy()) return boxes;
        for (auto* label : view->GetComponentsInChildren<engine::Label>(false)) {
            if (!label->Text().empty()) boxes.push_back(DesignRect(*label));
        }
        return boxes;
    }
};

TEST_F(PropPlacement, PropsStandOffTheStairsPathOnEveryBandOfLevels) {
    int props = 0;
    for (int level : {1, 4, 6, 11, 16, 21, 26, 30}) {
        for (int load = 0; load < 4; ++load) {
            engine.Store().SetInt(SaveKeys::LEVEL, level);
            ASSERT_TRUE(engine.Scenes().LoadSceneNow(GameController::SCENE_NAME));
            Frame();
            const std::string where = "level " + std::to_string(level) + " load " + std::to_string(load);
            props += ExpectPropsOffThePath(where + " drawn");
            // Thirty more flights, one at a time as the hits add them.
            for (int i = 0; i < 30; ++i) {
                Run().CreateSteps();
                Frame();
            }
            props += ExpectPropsOffThePath(where + " climbed");
        }
    }
    EXPECT_GE(props, 200);
}

// The real thing: in a played run, no prop is where the gunman is, climbing
// or aiming, nor where his opponent stands to shoot.
TEST_F(PropPlacement, NoFigureIsEverDrawnOverAProp) {
    int frames = 0;
    ClickStart();
    int turns = 0;
    for (int turn = 0; turn < 12 && !Run().IsGameOver(); ++turn, ++turns) {
        ASSERT_TRUE(TapAtHead()) << "turn " << turn;
        for (int f = 0; f < 150; ++f) {
            DismissTipBoxes();
            Frame();
            const std::vector<engine::Rect> props = Props();
            // The boss's death sends the gunman off through a door, across
            // the whole landing; an opponent is looked at where it stands to
            // shoot (it walks in from the side, past what stands there).
            if (Run().IsGameOver()) break;
            std::vector<engine::GameObject*> figures = {Gun().player.Get()};
            if (Gun().IsAiming()) figures.push_back(OpponentObject());
            for (engine::GameObject* figure : figures) {
                if (!figure) continue;
                for (auto* sprite : figure->GetComponentsInChildren<engine::Sprite>(false)) {
                    if (sprite->color.a <= 0) continue;
                    const engine::Rect part = DesignRect(*sprite);
                    for (const engine::Rect& prop : props)
                        ASSERT_FALSE(Overlap(prop, part))
                            << "turn " << turn << ": " << figure->Name() << "'s " << sprite->SpriteName() << " "
                            << Describe(part) << " over prop " << Describe(prop);
                }
            }
            ++frames;
        }
    }
    EXPECT_GE(turns, 5);
    EXPECT_GT(frames, 0);
}

class PropPlacementSeed : public PropPlacement, public ::testing::WithParamInterface<int> {
protected:
    PropPlacementSeed() : PropPlacement(static_cast<std::uint64_t>(GetParam())) {}
};

TEST_P(PropPlacementSeed, NoPropRunsThroughAStartScreenLabel) {
    RunFor(0.5);
    const std::vector<engine::Rect> labels = StartLabels();
    ASSERT_GE(labels.size(), 8u);
    for (const engine::Rect& prop : Props()) {
        for (const engine::Rect& label : labels)
            EXPECT_FALSE(Overlap(prop, label)) << "prop " << Describe(prop) << " through label " << Describe(label);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PropPlacementSeed, ::testing::Range(1, 41));

}  // namespace
}  // namespace game::test
