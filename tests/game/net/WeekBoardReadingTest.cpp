// The week's best kept in the save, and the parts of a top-list answer the week's tab reads: the
// rows around the player and when the week ends, each from an answer that may be hostile.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/storage/MemoryStore.h"
#include "game/data/SaveKeys.h"
#include "game/net/BaseResponse.h"
#include "game/net/LeaderBoardResp.h"
#include "game/net/WeekBest.h"

namespace game {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// 2027-01-04 00:00 UTC, a Monday: day 20822 since 1970.
constexpr sys_seconds MONDAY{seconds{1'799'020'800}};
constexpr int MONDAY_DAY = 20822;

TEST(WeekBestTest, AWeekRunsFromMondayMidnightUtcToTheNextAndItsBestStartsAgainAfter) {
    const struct {
        sys_seconds at;
        int startDay;
    } cases[] = {
        {MONDAY, MONDAY_DAY},
        {MONDAY - 1s, MONDAY_DAY - 7},  // Sunday 23:59:59
        {MONDAY + days{6} + 23h + 59min, MONDAY_DAY},
        {MONDAY + days{7}, MONDAY_DAY + 7},
        {sys_seconds{seconds{0}}, -3},  // Thursday 1970-01-01
    };
    for (const auto& c : cases) EXPECT_EQ(WeekBest::WeekStartDay(c.at), c.startDay) << c.at.time_since_epoch().count();

    engine::MemoryStore store;
    EXPECT_EQ(WeekBest::Current(store, MONDAY), 0);
    WeekBest::Note(store, MONDAY + 1h, 40);
    WeekBest::Note(store, MONDAY + 2h, 25);  // a worse run keeps the week's best
    WeekBest::Note(store, MONDAY + days{3}, 70);
    EXPECT_EQ(WeekBest::Current(store, MONDAY + days{4}), 70);
    EXPECT_EQ(store.GetInt(SaveKeys::WEEK_BEST_START_DAY), MONDAY_DAY);
    // Next week nothing counts until a run scores, and then only that run.
    EXPECT_EQ(WeekBest::Current(store, MONDAY + days{7}), 0);
    WeekBest::Note(store, MONDAY + days{7} + 1h, 12);
    EXPECT_EQ(WeekBest::Current(store, MONDAY + days{8}), 12);
}

LeaderBoardResp Read(const nlohmann::json& data) {
    LeaderBoardResp read;
    std::string error;
    EXPECT_TRUE(ReadPayload(data, read, &error)) << error;
    return read;
}

TEST(WeekBoardAnswerTest, AroundRowsNeedAPlaceAndABrokenOneLeavesTheRestAndTheListAlone) {
    const nlohmann::json row = {{"ID", "1"}, {"Auth", "a"}, {"User_Info", "{}"}, {"Key_Int_1", 5}};
    auto ranked = [&](const nlohmann::json& rank) {
        nlohmann::json r = row;
        r["Rank"] = rank;
        return r;
    };
    const auto read = Read({{"Ranking", 30},
                            {"List", {row}},
                            {"Around", {ranked(29), ranked(0), ranked(-4), ranked("30"), "no row", ranked(31)}},
                            {"PeriodEnd", 1'799'625'600'000}});
    ASSERT_EQ(read.List.size(), 1u);
    EXPECT_EQ(read.List[0].Rank, 0);
    ASSERT_EQ(read.Around.size(), 2u);
    EXPECT_EQ(read.Around[0].Rank, 29);
    EXPECT_EQ(read.Around[1].Rank, 31);
    EXPECT_EQ(read.PeriodEnd, 1'799'625'600'000);

    // Not a list, a week end that is no number or before 1970: none of it, and the list still reads.
    for (const nlohmann::json& end : {nlohmann::json("soon"), nlohmann::json(-5), nlohmann::json(1.5)}) {
        const auto odd = Read({{"List", {row}}, {"Around", {{"Rank", 3}}}, {"PeriodEnd", end}});
        EXPECT_EQ(odd.List.size(), 1u);
        EXPECT_EQ(odd.PeriodEnd, 0);
    }
    EXPECT_TRUE(Read({{"List", {row}}, {"Around", "everyone"}}).Around.empty());

    // A flood of rows around him is cut where the server's own limit is.
    nlohmann::json many = nlohmann::json::array();
    for (int i = 1; i <= 500; ++i) many.push_back(ranked(i));
    EXPECT_EQ(Read({{"Around", many}}).Around.size(), LeaderBoardResp::AROUND_MAX);
}

}  // namespace
}  // namespace game
