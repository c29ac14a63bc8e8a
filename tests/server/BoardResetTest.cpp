// Boards that reset on a schedule, driven by the service's clock on both stores: each period
// starts empty, the one before stays readable, and answers say when the period ends.
#include <gtest/gtest.h>

#include "InProcessService.h"

namespace server_test {
namespace {

// 2027-01-04 00:00 UTC, a Monday.
constexpr std::int64_t MONDAY_MS = 1'799'020'800'000, DAY_MS = 86'400'000, WEEK_MS = 7 * DAY_MS;

class BoardResetTest : public ::testing::TestWithParam<Backend> {
protected:
    TempDir dir_;
};

TEST_P(BoardResetTest, AResetStartsAnEmptyPeriodAndKeepsThePreviousReadable) {
    InProcessService service(GetParam(), dir_,
                             "board harrowend levels=1 key=1 order=higher\n"
                             "board harrowend levels=2 key=1 order=higher reset=\"@weekly\"\n",
                             MONDAY_MS + DAY_MS);
    for (const auto& [auth, value] : std::vector<std::pair<std::string, int>>{{"a", 100}, {"b", 50}, {"c", 70}}) {
        ASSERT_EQ(service.Upload(auth, 2, value).status, 200);
        ASSERT_EQ(service.Upload(auth, 1, value).status, 200);
    }
    Reply week = service.Get("b", 2);
    ASSERT_EQ(week.status, 200) << week.body;
    EXPECT_EQ(AuthsOf(week), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(RankingOf(week), 3);
    EXPECT_EQ(week.body["data"]["data"]["PeriodEnd"], MONDAY_MS + WEEK_MS);
    EXPECT_FALSE(service.Get("b", 1).body["data"]["data"].contains("PeriodEnd"));  // a board that never resets

    // A millisecond before the reset the week is still running; at the reset a new one starts.
    service.SetNow(MONDAY_MS + WEEK_MS - 3);
    EXPECT_EQ(AuthsOf(service.Get("b", 2)).size(), 3u);
    service.SetNow(MONDAY_MS + WEEK_MS);
    Reply fresh = service.Get("b", 2);
    EXPECT_TRUE(ListOf(fresh).empty());
    EXPECT_EQ(RankingOf(fresh), 0);
    EXPECT_EQ(fresh.body["data"]["data"]["PeriodEnd"], MONDAY_MS + 2 * WEEK_MS);

    ASSERT_EQ(service.Upload("b", 2, 10).status, 200);
    ASSERT_EQ(service.Upload("d", 2, 5).status, 200);
    Reply current = service.Get("d", 2);
    EXPECT_EQ(AuthsOf(current), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(RankingOf(current), 2);
    EXPECT_EQ(ListOf(current)[0]["Key_Int_1"], 10);  // the best of this week, not of the last

    Reply last = service.Get("b", 2, {{"period", "previous"}});
    ASSERT_EQ(last.status, 200) << last.body;
    EXPECT_EQ(AuthsOf(last), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(RankingOf(last), 3);
    EXPECT_EQ(ListOf(last)[2]["Key_Int_1"], 50);
    EXPECT_EQ(last.body["data"]["data"]["PeriodEnd"], MONDAY_MS + WEEK_MS);
    EXPECT_EQ(service.Get("b", 2, {{"period", "current"}}).body["data"]["data"]["PeriodEnd"], MONDAY_MS + 2 * WEEK_MS);

    // The board that never resets kept everyone.
    EXPECT_EQ(AuthsOf(service.Get("b", 1)), (std::vector<std::string>{"a", "c", "b"}));

    // Two resets later the week before last is gone from view, and so is the first week.
    service.SetNow(MONDAY_MS + 3 * WEEK_MS + 1);
    EXPECT_TRUE(ListOf(service.Get("b", 2, {{"period", "previous"}})).empty());
}

TEST_P(BoardResetTest, APeriodOnlyBoardsThatResetHave) {
    InProcessService service(GetParam(), dir_,
                             "board harrowend levels=1 key=1 order=higher\n"
                             "board harrowend levels=2 key=1 order=higher reset=\"0 6 * * *\"\n",
                             MONDAY_MS);
    EXPECT_EQ(service.Get("x", 1, {{"period", "previous"}}).status, 400);
    EXPECT_EQ(service.Get("x", 2, {{"period", "last"}}).status, 400);
    Reply daily = service.Get("x", 2);
    EXPECT_EQ(daily.body["data"]["data"]["PeriodEnd"], MONDAY_MS + 6 * 3'600'000);
    EXPECT_EQ(service.Get("x", 2, {{"period", "previous"}}).body["data"]["data"]["PeriodEnd"],
              MONDAY_MS - DAY_MS + 6 * 3'600'000);
}

INSTANTIATE_TEST_SUITE_P(Stores, BoardResetTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace server_test
