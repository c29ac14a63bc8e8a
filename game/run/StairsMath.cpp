#include "game/run/StairsMath.h"

namespace game {

FlightPlan PlanFlight(int g, int prevEndX, int maxSNum, const RangeDraw& range) {
    // Columns of 40 units; the division truncates toward zero.
    const int a = range(40 * g + 720 - prevEndX, 400) / 40;
    const int b = range(40 * a, 560) / 40;
    const int d = b - a;
    FlightPlan plan;
    if (d < maxSNum) {
        plan.stepsNum = d + 1;
        plan.topX = 40 * b;
    } else {
        plan.stepsNum = maxSNum;
        plan.topX = 40 * (a + maxSNum - 1);
    }
    // A flight never has a single step.
    if (plan.stepsNum <= 1) {
        plan.stepsNum = 2;
        plan.topX += 40;
    }
    plan.startX = 40 * a;
    return plan;
}

}  // namespace game
