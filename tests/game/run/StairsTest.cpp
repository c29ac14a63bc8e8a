/*
 * Tests the staircase at two levels. PlanFlight is run alone on scripted draws, which pins its
 * arithmetic without a scene; the other tests play the real scene and look at the flights under
 * mapA, where the child index is the flight's place from the bottom up. They check shape,
 * mirroring, depth, colour, ornaments and which steps are solid. The last test covers the cap on
 * the controller's shared list of blood grains.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/ui/Sprite.h"
#include "game/data/DataConfig.h"
#include "game/run/GameController.h"
#include "game/run/Map.h"
#include "game/run/Ornament.h"
#include "game/run/StairsMath.h"
#include "tests/game/PlayFixture.h"

namespace game::test {
namespace {

// One row of the table: the inputs of PlanFlight, the scripted draws, and the plan they must lead
// to, given as step count, lowest column's x and top column's x.
struct PlanCase {
    const char* what;
    int g, prevEndX, maxSNum;
    std::vector<int> draws;               // what the two integer draws give
    std::pair<int, int> firstDrawBounds;  // what the first draw is asked for
    FlightPlan expected;
};

class PlanFlightTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanFlightTest, FollowsTheGeneratorArithmetic) {
    const PlanCase& c = GetParam();
    std::deque<int> draws(c.draws.begin(), c.draws.end());
    std::vector<std::pair<int, int>> asked;
    // Stands in for the random generator: it notes the bounds it was asked for and hands out the
    // scripted values in order, whatever the bounds. A row must hold a value for each draw, since
    // front() on an empty deque is undefined.
    const FlightPlan plan = PlanFlight(c.g, c.prevEndX, c.maxSNum, [&](int a, int b) {
        asked.emplace_back(a, b);
        const int v = draws.front();
        draws.pop_front();
        return v;
    });
    EXPECT_EQ(plan, c.expected) << c.what;
    // Must stop the test on a wrong count, because the lines below index both entries.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], c.firstDrawBounds) << c.what;
    // The second draw starts at the column the first one fell in. In the capped row 300 gives
    // column 7, so startX is 280 and the bounds are 280 and 560.
    EXPECT_EQ(asked[1], std::make_pair(40 * (c.expected.startX / 40), 560)) << c.what;
}

// The first bound is 40 g + 720 - prevEndX: 120 + 720 - 480 = 360 in the first row, 80 + 720 - 520
// = 280 in the second. In the capped row the top is the bottom column plus three steps of 40, 280
// + 120 = 400.
INSTANTIATE_TEST_SUITE_P(Stairs, PlanFlightTest,
                         ::testing::Values(
                             // columns a = 370 div 40 = 9, b = 450 div 40 = 11: d = 2 < 3, three steps, top at 40 b
                             PlanCase{"below the cap", 3, 480, 3, {370, 450}, {360, 400}, {3, 360, 440}},
                             // a = 7, b = 13: d = 6 >= 4, capped at four steps from the bottom column
                             PlanCase{"capped", 2, 520, 4, {300, 555}, {280, 400}, {4, 280, 400}},
                             // a = b = 9: one step becomes two, the top 40 further right
                             PlanCase{"one step", 3, 480, 3, {399, 360}, {360, 400}, {2, 360, 400}},
                             // 40 g + 720 - 400 = 440 > 400: the draw is asked the other way round
                             PlanCase{"reversed draw", 3, 400, 3, {420, 400}, {440, 400}, {2, 400, 440}}),
                         [](const ::testing::TestParamInfo<PlanCase>& info) {
                             // Test names may hold only letters, digits and underscores, so "below
                             // the cap" becomes "below_the_cap".
                             std::string name = info.param.what;
                             for (char& ch : name) ch = ch == ' ' ? '_' : ch;
                             return name;
                         });

class Stairs : public PlayTest {
protected:
    // The run's palette colour scaled by a brightness factor with alpha left at 1. The factor is
    // not clamped, and one test does pass 1.1.
    engine::Color Palette(float factor) {
        const engine::Color c = Run().GetMapColor();
        return {c.r * factor, c.g * factor, c.b * factor, 1};
    }
    static void ExpectColor(const engine::Color& actual, const engine::Color& expected, const std::string& where) {
        EXPECT_NEAR(actual.r, expected.r, 1e-4) << where;
        EXPECT_NEAR(actual.g, expected.g, 1e-4) << where;
        EXPECT_NEAR(actual.b, expected.b, 1e-4) << where;
        EXPECT_FLOAT_EQ(actual.a, 1) << where;
    }
    // Starts from the children, so a sprite on the flight object itself would not be gathered.
    std::vector<engine::Sprite*> SpritesOf(engine::GameObject& flight) {
        std::vector<engine::Sprite*> all;
        for (int i = 0; i < flight.ChildCount(); ++i) {
            for (auto* s : flight.Child(i)->GetComponentsInChildren<engine::Sprite>(true)) all.push_back(s);
        }
        return all;
    }
};

TEST_F(Stairs, TheFirstTenFlightsZigZagUpAndDarkenWithHeight) {
    engine::GameObject& mapA = *Run().mapA;
    ASSERT_EQ(mapA.ChildCount(), GameController::FIRST_FLIGHTS);

    engine::GameObject& first = *mapA.Child(0);
    const Map& bottom = *first.GetComponent<Map>();
    EXPECT_EQ(bottom.stepsNum, 2);
    EXPECT_EQ(bottom.mapEndX, 480);
    EXPECT_EQ(bottom.mapStartX, 440);
    EXPECT_FLOAT_EQ(first.LocalPosition().y, -200);
    // Children run from the top step down, each 40 to the left of and 40 below the one before; the
    // landing follows the last step, at -40 times the step count.
    EXPECT_EQ(first.Child(0)->LocalPosition(), (engine::Vec3{480, 0, 0}));
    EXPECT_EQ(first.Child(1)->LocalPosition(), (engine::Vec3{440, -40, 0}));
    EXPECT_EQ(first.Child(2)->LocalPosition(), (engine::Vec3{0, -80, 0}));
    const auto& landing = first.Child(2)->GetComponent<engine::EdgeCollider2D>()->Points();
    EXPECT_EQ(landing, (std::vector<engine::Vec3>{{-360, 0, 0}, {360, 0, 0}}));
    EXPECT_FLOAT_EQ(bottom.playShootX, 240);
    EXPECT_FLOAT_EQ(bottom.enemyShootX, 160);

    const int maxSNum = DataConfig::Instance().StageFor(Run().Level()).maxSNum;
    for (int m = 0; m < mapA.ChildCount(); ++m) {
        engine::GameObject& flight = *mapA.Child(m);
        const Map& map = *flight.GetComponent<Map>();
        const std::string where = "flight " + std::to_string(m);
        // Flights are built facing one way and mirrored by a negative x scale, so positions inside
        // a flight can be compared without regard to its side.
        EXPECT_FLOAT_EQ(flight.LocalScale().x, m % 2 == 0 ? -1 : 1) << where;
        EXPECT_GE(map.stepsNum, 2) << where;
        // A plan of one step is widened to two, so two must be allowed even where the stage's cap
        // is lower.
        EXPECT_LE(map.stepsNum, std::max(maxSNum, 2)) << where;
        EXPECT_EQ(map.mapNum, m) << where;
        // A flight's origin is its top step, so it rises by its own step count. With three steps
        // flight 1 is at -200 + 120 = -80, and its landing, 120 lower, is at -200.
        if (m > 0) {
            // Its landing is level with the top step below.
            EXPECT_FLOAT_EQ(flight.LocalPosition().y, mapA.Child(m - 1)->LocalPosition().y + 40.0f * map.stepsNum)
                << where;
        }
        for (engine::Sprite* sprite : SpritesOf(flight)) {
            EXPECT_EQ(sprite->depth, -m) << where;
            // Brightness falls by a tenth a flight, from 1.0 for flight 0 to 0.1 for flight 9.
            // PieceColor then gives the shade for the kind of piece.
            ExpectColor(sprite->color, GameController::PieceColor(*sprite, Palette((10.0f - m) / 10)), where);
        }
    }
}

TEST_F(Stairs, OrnamentsTakeTheThreeNamesInTurn) {
    int seen = 0;
    // Many more flights, so several ornaments appear whatever the draws (a flight
    // without room for one goes without).
    for (int i = 0; i < 40; ++i) Run().CreateSteps();
    engine::GameObject& mapA = *Run().mapA;
    for (int m = 0; m < mapA.ChildCount(); ++m) {
        engine::GameObject& flight = *mapA.Child(m);
        for (int i = 0; i < flight.ChildCount(); ++i) {
            if (!flight.Child(i)->GetComponent<Ornament>()) continue;
            // The turn goes by ornaments seen, not by flights, so a flight without one does not
            // use up a name.
            const auto name = DataConfig::ORNAMENT_NAME[static_cast<std::size_t>(seen % 3)];
            EXPECT_EQ(flight.Child(i)->GetComponent<engine::Sprite>()->SpriteName(), name) << "flight " << m;
            // On the flight's own landing, at the far end from its steps.
            const engine::Vec3 at = flight.Child(i)->LocalPosition();
            EXPECT_FLOAT_EQ(at.y, -Map::STEP * static_cast<float>(flight.GetComponent<Map>()->stepsNum))
                << "flight " << m;
            // The landing spans -360 to 360 and the steps stand on its positive side, so the far
            // end is the negative one, mirrored or not.
            EXPECT_LT(at.x, -250) << "flight " << m;
            ++seen;
        }
    }
    // Without this the loops would pass even if no ornament had been made.
    EXPECT_GE(seen, 4);
}

TEST_F(Stairs, AFlightAddedAtAHitIsMirroredLitByDegreesAndSolidAboveTheGunman) {
    ClickStart();  // the start resolves as a hit: one more flight
    engine::GameObject& mapA = *Run().mapA;
    ASSERT_EQ(mapA.ChildCount(), 11);
    engine::GameObject& added = *mapA.Child(10);
    engine::GameObject& below = *mapA.Child(9);
    EXPECT_FLOAT_EQ(added.LocalScale().x, -below.LocalScale().x);
    // For a flight added during play mapNum is not the child index: this one is child 10 and
    // carries 0. Depth, checked next, does follow the index.
    EXPECT_EQ(added.GetComponent<Map>()->mapNum, 0);  // the flight number at the time
    for (engine::Sprite* sprite : SpritesOf(added)) EXPECT_EQ(sprite->depth, -10);

    // Recoloured over 0.8 s: flight i of c at palette x (c - i) / 10, not capped at 1.
    RunFor(1.0);
    // With eleven flights the factors run from 1.1 at the bottom to 0.1 at the top, so each older
    // flight is a tenth brighter than before.
    for (int i = 0; i < 11; ++i) {
        for (engine::Sprite* sprite : SpritesOf(*mapA.Child(i))) {
            ExpectColor(sprite->color, GameController::PieceColor(*sprite, Palette((11.0f - i) / 10)),
                        "flight " + std::to_string(i));
        }
    }

    // After the first climb, the steps of flight 1 (where the enemy stands) are solid; flight 2's are not.
    ASSERT_TRUE(RunUntil([this] { return Run().isStartGame; }, 2));
    // True only if the flight has children tagged Steps and all their colliders are on; a single
    // disabled one, or no such child, gives false.
    auto stepsEnabled = [&](int flight) {
        bool any = false;
        engine::GameObject& f = *mapA.Child(flight);
        for (int i = 0; i < f.ChildCount(); ++i) {
            if (!f.Child(i)->CompareTag("Steps")) continue;
            any = true;
            if (!f.Child(i)->GetComponent<engine::EdgeCollider2D>()->Enabled()) return false;
        }
        return any;
    };
    EXPECT_TRUE(stepsEnabled(1));
    EXPECT_FALSE(stepsEnabled(2));
}

TEST_F(Stairs, TheSixteenthBloodGrainDestroysTheOldest) {
    std::vector<engine::GameObject*> grains;
    for (int i = 0; i < 16; ++i) {
        grains.push_back(&engine.CreateObject("grain" + std::to_string(i)));
        GameController::TestOutMaxGrainList(*grains.back());
    }
    ASSERT_EQ(GameController::grainList.size(), 15u);
    // No frame has run since the sixteenth grain went in, so the removed one is only marked for
    // destruction and can still be asked through its pointer.
    EXPECT_TRUE(grains[0]->IsDestroyPending());
    for (int i = 1; i < 16; ++i) {
        EXPECT_FALSE(grains[static_cast<std::size_t>(i)]->IsDestroyPending());
        // The list keeps the order of arrival, so dropping the oldest moves the rest down by one:
        // grain 1 is now at index 0 and grain 15 at index 14.
        EXPECT_EQ(GameController::grainList[static_cast<std::size_t>(i - 1)].Get(),
                  grains[static_cast<std::size_t>(i)]);
    }
}

}  // namespace
}  // namespace game::test
