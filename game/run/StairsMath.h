#pragma once
#include <functional>

namespace game {

// The shape of one new flight: how many steps, and the x of its lowest and
// highest step (multiples of 40).
struct FlightPlan {
    int stepsNum = 0;
    int startX = 0;
    int topX = 0;
    bool operator==(const FlightPlan&) const = default;
};

// Integer draw: a included, b excluded (reversed when a > b).
using RangeDraw = std::function<int(int, int)>;

// The generator's arithmetic for the flight after one whose top step is at
// prevEndX, with gap g (in steps) and at most maxSNum steps.
FlightPlan PlanFlight(int g, int prevEndX, int maxSNum, const RangeDraw& range);

}  // namespace game
