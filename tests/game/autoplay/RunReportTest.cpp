/*
 * Fills a run report by hand and pins the exact line of JSON it turns into.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/autoplay/RunReport.h"

namespace game {
namespace {

TEST(RunReport, IsOneLineOfJsonInAFixedOrder) {
    RunReport report;
    report.run = 3;
    report.end = RunReport::END_GAME_OVER;
    report.level = 2;
    report.score = 17;
    report.turns = 9;
    report.hits = 6;
    report.headshots = 4;
    report.coins = 5;
    // More decimals than the line keeps, so the rounding shows: 31.23456 becomes 31.235.
    report.seconds = 31.23456;
    report.coinsSpent = 250;
    report.unlocks = 1;
    const std::string line = report.ToLine();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // Compared as text because a parsed nlohmann::json object sorts its keys and would hide a
    // change of order.
    EXPECT_EQ(line, R"({"run":3,"end":"game over","level":2,"score":17,"turns":9,"hits":6,"headshots":4,"coins":5,)"
                    R"("seconds":31.235,"coinsSpent":250,"unlocks":1})");
    EXPECT_EQ(nlohmann::json::parse(line)["headshots"], 4);
}

}  // namespace
}  // namespace game
