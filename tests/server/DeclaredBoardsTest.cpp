// Boards exist only as the operator declares them, with their order, operator and ceiling fixed;
// through real HTTP on both stores, and the boards file and reset schedules on their own.
#include <gtest/gtest.h>

#include <algorithm>

#include "ServerFixture.h"
#include "boards/BoardCatalog.h"

namespace server_test {
namespace {

// Starts the server on boards a test declares itself and reads back what was stored. Most tests
// here pair a refused request with a look at the store, because a refusal must also leave nothing
// behind.
class DeclaredBoardsTest : public ServerFixture {
public:
    // The fixture's own boards are switched off before the start, so the declarations in text are
    // the ones in force.
    void StartWithBoards(const std::string& text) {
        useTestBoards_ = false;
        StartServer({"--boards", dir_.Write("own-boards", text).string()});
    }

    // The player's stored value of key `key` on `level`; nullopt when he has no row there.
    std::optional<int> Stored(const std::string& auth, int level, int key, int type = 1) {
        // The type has to agree with the board's order, or the read itself is refused with 400.
        // The search covers the first 100 rows of the list.
        Reply reply = Client().Get(auth, {{key, type}}, 100, std::to_string(level));
        EXPECT_EQ(reply.status, 200) << reply.body;
        for (const auto& row : ListOf(reply)) {
            if (row["Auth"] == auth) return row["Key_Int_" + std::to_string(key)].get<int>();
        }
        return std::nullopt;
    }
};

TEST_P(DeclaredBoardsTest, AnOrderThatContradictsTheBoardIsRefusedAndWritesNothing) {
    // Level 1 puts higher values first, which is type 1, so type 2 contradicts it.
    Reply refused = Client().Upload("cheat", {{1, 999}}, 1, {{1, 2}});
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body["msg"], "keyIntType1 contradicts the board's order");
    // One contradicting key refuses the whole post, the good keys with it.
    EXPECT_EQ(Client().Upload("cheat", {{1, 999}, {2, 5}}, 12, {{2, 1}}).status, 400);
    EXPECT_EQ(Stored("cheat", 1, 1), std::nullopt);
    // Key 1 was sent correctly in the second post, so a value here would mean that a refused post
    // had been written in part.
    EXPECT_EQ(Stored("cheat", 12, 1), std::nullopt);

    EXPECT_EQ(Client().Get("cheat", {{1, 2}}).status, 400);
    EXPECT_EQ(Client().Get("cheat", {{1, 1}, {2, 2}}).status, 400);  // a tie key counts too
    // The same keys and types pass on level 12, where key 2 orders lower first. The refusal above
    // therefore comes from level 1's declaration, not from mixing types.
    EXPECT_EQ(Client().Get("cheat", {{1, 1}, {2, 2}}, 20, "12").status, 200);
}

TEST_P(DeclaredBoardsTest, NoClientMakesABoard) {
    struct Case {
        const char* what;
        // Holding the request as a function delays it until the loop below, so each call is made
        // right next to the check that names it.
        std::function<Reply()> request;
    };
    std::vector<Case> cases = {
        {"a level nobody declared",
         [&] {
             return Client().Upload("maker", {{1, 5}}, 99);
         }},
        {"the record alone on such a level",
         [&] {
             // No key is sent at all, so an undeclared level is refused even when there is no
             // value to rank.
             return Client().Form("post", {{"levels", "99"}, {"userInfo", Record("maker")}}, "maker", Record("maker"));
         }},
        {"a key the level does not declare",
         [&] {
             // Level 12 declares key 1 but not key 3. The last check of this test looks for key 1.
             return Client().Upload("maker", {{1, 5}, {3, 5}}, 12);
         }},
        {"a get of such a key",
         [&] {
             return Client().Get("maker", {{3, 1}}, 20, "12");
         }},
        {"a get on such a level",
         [&] {
             return Client().Get("maker", {{1, 1}}, 20, "99");
         }},
        {"another application",
         [&] {
             // Everything but the application name would be a valid post on level 1.
             return Client().Form(
                 "post", {{"levels", "1"}, {"userInfo", Record("maker")}, {"keyInt1", "5"}, {"keyIntType1", "1"}},
                 "maker", Record("maker"), "otherapp");
         }},
        {"a JSON call to another rank name",
         [&] {
             return Client().JsonCall(
                 R"({"method":"UpdateRank","params":{"rankName":"mine","info":)" + Record("maker") + "}}",
                 "application/json; charset=utf-8");
         }},
    };
    // Something undeclared answers 404, unlike a declared board asked in the wrong order, which
    // answers 400.
    for (const auto& c : cases) EXPECT_EQ(c.request().status, 404) << c.what;
    EXPECT_EQ(Stored("maker", 12, 1), std::nullopt);  // the declared key of the refused post is not written
}

TEST_P(DeclaredBoardsTest, EachOperatorMeetsTheStoredValueItsOwnWay) {
    StartWithBoards(
        "board harrowend levels=1 key=1 order=higher operator=best\n"
        "board harrowend levels=2 key=1 order=lower  operator=best\n"
        "board harrowend levels=3 key=1 order=higher operator=set\n"
        "board harrowend levels=4 key=1 order=higher operator=incr\n"
        "board harrowend levels=5 key=1 order=lower  operator=decr\n"
        "board harrowend levels=6 key=1 order=higher operator=incr highest=100\n");
    struct Case {
        int level;
        int type;
        std::vector<int> uploads;
        int stored;
    };
    // Traced through: best keeps 80 or 20 depending on the order, set keeps the last value, and
    // incr gives 50 + 80 - 20 = 110. decr starts from nothing and goes to -50, then -130, then
    // back up to -110, because subtracting a negative value adds.
    std::vector<Case> cases = {
        {1, 1, {50, 80, 20}, 80},    {2, 2, {50, 80, 20}, 20},
        {3, 1, {50, 80, 20}, 20},    {4, 1, {50, 80, -20}, 110},
        {5, 2, {50, 80, -20}, -110}, {4, 1, {2147483647}, 2147483647},  // a sum past the end stays at the end
        {6, 1, {60, 60}, 120},                                          // the ceiling bounds each step
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Each case needs its own player, since two of them share level 4 and their values would
        // otherwise add up.
        std::string auth = "op" + std::to_string(i);
        for (int value : c.uploads) {
            ASSERT_EQ(Client().Upload(auth, {{1, value}}, c.level, {{1, c.type}}).status, 200) << auth;
        }
        EXPECT_EQ(Stored(auth, c.level, 1, c.type), c.stored) << "level " << c.level;
    }
    // The first sum past the end also saturates: 2147483647 + 2147483647 in one more step.
    ASSERT_EQ(Client().Upload("op5", {{1, 2147483647}}, 4).status, 200);
    // Plain 32-bit addition would wrap to -2 here and drop the player from first place to last.
    EXPECT_EQ(Stored("op5", 4, 1), 2147483647);
    // The ranks follow the values the operators left.
    ASSERT_EQ(Client().Upload("second", {{1, 115}}, 4).status, 200);
    // Level 4 now holds op5 at the maximum, second at 115 and op3 at 110, which makes op3 third.
    EXPECT_EQ(RankingOf(Client().Get("op3", {{1, 1}}, 20, "4")), 3);
    EXPECT_EQ(RankingOf(Client().Get("second", {{1, 1}}, 20, "4")), 2);
}

TEST_P(DeclaredBoardsTest, AValueAboveTheHighestBelievableIsRefused) {
    // The ceiling is inclusive and applies to both kinds of declaration: 1000 and 500 pass, 1001
    // and 501 do not.
    StartWithBoards("board harrowend levels=1 key=1 order=higher highest=1000\nrank stack order=higher highest=500\n");
    EXPECT_EQ(Client().Upload("a", {{1, 1000}}).status, 200);
    Reply refused = Client().Upload("b", {{1, 1001}});
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body["msg"], "keyInt1 is above what the board believes");
    EXPECT_EQ(Stored("b", 1, 1), std::nullopt);
    // Posts one score to the rank board and returns just the status, so both sides of the ceiling
    // can be compared in one line each.
    auto call = [&](int score) {
        return Client()
            .JsonCall(R"({"method":"UpdateRank","params":{"rankName":"stack","info":)" + Record("c", "C", score) + "}}",
                      "application/json; charset=utf-8")
            .status;
    };
    EXPECT_EQ(call(501), 400);
    EXPECT_EQ(call(500), 200);
}

TEST_P(DeclaredBoardsTest, TheDefaultBoardsAreExactlyTheGamesOwn) {
    // With the fixture's boards off and no boards option given, the server falls back on its
    // built-in declarations.
    useTestBoards_ = false;
    StartServer();
    // The game's upload and its two ranking reads (three keys; key 3 alone).
    EXPECT_EQ(Client().Upload("gamer", {{1, 120}, {2, 3}, {3, 40}}).status, 200);
    EXPECT_EQ(RankingOf(Client().Get("gamer", {{1, 1}, {2, 1}, {3, 1}})), 1);
    // Key 3 also works as the only ordering key, not just as a tie breaker behind keys 1 and 2.
    EXPECT_EQ(RankingOf(Client().Get("gamer", {{3, 1}})), 1);
    EXPECT_EQ(
        Client()
            .JsonCall(R"({"method":"UpdateRank","params":{"rankName":"stack","info":)" + Record("gamer", "G", 5) + "}}",
                      "application/json; charset=utf-8")
            .status,
        200);
    // The week's best score, a board that resets.
    EXPECT_EQ(Client().Upload("gamer", {{1, 120}}, 2).status, 200);
    const Reply week = Client().Get("gamer", {{1, 1}}, 20, "2");
    EXPECT_EQ(RankingOf(week), 1) << week.body;
    // PeriodEnd is what tells a resetting board from a permanent one in the answer.
    EXPECT_TRUE(week.body["data"]["data"].contains("PeriodEnd")) << week.body;
    // These mark the edges of the defaults: level 2 has no key 2, level 1 has no key 4 and there
    // is no level 3. The last post names a declared board but contradicts its order, so it gets
    // 400 and not 404.
    EXPECT_EQ(Client().Upload("gamer", {{2, 1}}, 2).status, 404);
    EXPECT_EQ(Client().Upload("gamer", {{4, 1}}).status, 404);
    EXPECT_EQ(Client().Upload("gamer", {{1, 1}}, 3).status, 404);
    EXPECT_EQ(Client().Upload("gamer", {{1, 1}}, 1, {{1, 2}}).status, 400);
}

// Only the tests above need a store; the plain tests below run once, without this list.
INSTANTIATE_TEST_SUITE_P(Stores, DeclaredBoardsTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

TEST(BoardsFileTest, ABadDeclarationNamesItsLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each error is a fragment to be found in the message. Blank lines count towards the line
    // number, and a clash between two declarations is reported at the second. A text without any
    // declaration has no line to name.
    const std::vector<Case> cases = {
        {"", "no board is declared"},
        {"# only a comment\n", "no board is declared"},
        {"board harrowend levels=1 key=1\n", "line 1: a board needs order="},
        {"\nboard harrowend key=1 order=higher\n", "line 2: a board needs levels= and key="},
        {"board harrowend levels=1 key=9 order=higher\n", "line 1: key must be 1 to 8"},
        {"board harrowend levels=0 key=1 order=higher\n", "line 1: levels must be"},
        {"board harrowend levels=1 key=1 order=up\n", "line 1: order must be higher or lower"},
        {"board harrowend levels=1 key=1 order=higher operator=max\n", "line 1: operator must be"},
        {"board harrowend levels=1 key=1 order=higher highest=1e9\n", "line 1: highest must be"},
        {"board harrowend levels=1 key=1 order=higher colour=red\n", "line 1: unknown setting colour"},
        {"board harrowend levels=1 key=1 order=higher order=lower\n", "line 1: order given twice"},
        {"board harrowend levels=1 key=1 order=higher reset=\"0 0 * *\"\n", "line 1: a reset schedule has five"},
        {"board harrowend levels=1 key=1 order=higher reset=\"61 0 * * *\"\n", "line 1: bad reset schedule"},
        {"board harrowend levels=1 key=1 order=higher reset=\"0 0 * * 1\n", "line 1: a quote is not closed"},
        {"board bad/name levels=1 key=1 order=higher\n", "line 1: a board needs a name"},
        {"table harrowend\n", "line 1: a declaration starts with board or rank"},
        {"board a levels=1 key=1 order=higher reset=\"0 0 31 2 *\"\n", "line 1: the reset schedule"},
        {"board a levels=1 key=1 order=higher reset=@weekly\nboard a levels=1 key=2 order=higher\n",
         "line 2: every key of levels 1 resets on the same schedule"},
        {"rank stack order=lower\n", "line 1: a rank board orders higher first"},
        {"board a levels=1 key=1 order=higher\nboard a levels=1 key=1 order=lower\n",
         "line 2: this board is declared already"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(server::BoardCatalog::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave " << error;
    }
    std::string error;
    // One line uses every setting, with a quoted schedule containing spaces, a trailing comment
    // and a carriage return, none of which may leak into the last value.
    auto boards = server::BoardCatalog::Parse(
        "board a levels=7 key=2 order=lower operator=decr reset=\"0 0 * * 1\" highest=9  # weekly\r\n", error);
    ASSERT_TRUE(boards) << error;
    const server::BoardDeclaration* board = boards->Find("a", 7, 2);
    // The pointer, and later the optional reset, are asserted before use, because going on without
    // them would crash the whole test program.
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->order, server::SortType::LowerIsBetter);
    EXPECT_EQ(board->op, server::BoardOperator::Decr);
    ASSERT_TRUE(board->reset);
    EXPECT_EQ(board->reset->Text(), "0 0 * * 1");
    EXPECT_EQ(board->highest, 9);
    // A lookup needs name, level and key to match, so another key on a declared level finds
    // nothing.
    EXPECT_EQ(boards->Find("a", 7, 1), nullptr);
    EXPECT_TRUE(server::BoardCatalog::Parse(server::BoardCatalog::DefaultText(), error)) << error;
}

TEST(BoardsFileTest, ABadBoardsFileStopsTheServerWithTheLine) {
    TempDir dir;
    // A readable salt file is supplied, so the boards file is the only thing left for the server
    // to reject.
    std::string salt = dir.Write("salt", "s\n").string();
    ServerProcess bad({"--salt-file", salt, "--boards", dir.Write("boards", "board x levels=1 key=1\n").string()});
    EXPECT_EQ(bad.Wait(), 2);
    EXPECT_NE(bad.Log().find("line 1: a board needs order="), std::string::npos) << bad.Log();
    // Nothing was written under this name, so the file cannot be opened. That ends with the same
    // exit code as a bad declaration but with its own message.
    ServerProcess missing({"--salt-file", salt, "--boards", (dir.Path() / "none").string()});
    EXPECT_EQ(missing.Wait(), 2);
    EXPECT_NE(missing.Log().find("cannot read the boards file"), std::string::npos) << missing.Log();
}

TEST(ResetScheduleTest, TheNextResetIsTheFirstMatchingMinuteAfterNow) {
    // 2027-01-04 was a Monday; 1799020800 is 2027-01-04 00:00 UTC.
    constexpr std::int64_t MONDAY = 1799020800, DAY = 86400;
    struct Case {
        const char* schedule;
        std::int64_t now;
        // Empty when no date can ever match.
        std::optional<std::int64_t> next;
    };
    // Examples: at Monday 07:00 the 06:30 weekday reset has passed, so Tuesday's is next; at
    // 00:16:05 the next quarter hour is 00:30. When both day of month and weekday are given,
    // either one is enough.
    const std::vector<Case> cases = {
        {"@weekly", MONDAY, MONDAY + 7 * DAY},  // strictly after: a reset at this instant is past
        {"@weekly", MONDAY - 1, MONDAY},
        {"@daily", MONDAY + 3600, MONDAY + DAY},
        {"@monthly", MONDAY, MONDAY + 28 * DAY},  // 2027-02-01
        {"30 6 * * 1-5", MONDAY + 7 * 3600, MONDAY + DAY + 6 * 3600 + 1800},
        {"*/15 * * * *", MONDAY + 16 * 60 + 5, MONDAY + 30 * 60},
        {"0 0 * * 7", MONDAY, MONDAY + 6 * DAY},   // 7 is Sunday too
        {"0 0 13 * 5", MONDAY, MONDAY + 4 * DAY},  // Friday the 8th comes before the 13th
        {"0 12 29 2 *", MONDAY, 1835438400},       // the next leap day, 2028-02-29 12:00
        {"0 0 31 2 *", MONDAY, std::nullopt},
    };
    for (const auto& c : cases) {
        std::string error;
        auto schedule = server::CronSchedule::Parse(c.schedule, error);
        // Even 31 February must parse here, since its fields are in range. It is the boards file
        // that refuses such a schedule.
        ASSERT_TRUE(schedule) << c.schedule << ": " << error;
        EXPECT_EQ(schedule->NextAfter(c.now), c.next) << c.schedule;
        // The reset just found is the last one at or before its own instant, and before the
        // minute after it.
        if (c.next) {
            EXPECT_EQ(schedule->LastAtOrBefore(*c.next), c.next) << c.schedule;
            // A reset owns its whole minute, so 59 seconds later it is still the latest one.
            EXPECT_EQ(schedule->LastAtOrBefore(*c.next + 59), c.next) << c.schedule;
            // One second earlier the previous reset must be found, and stepping forward from it
            // must lead back to the same instant, so the two searches skip nothing between them.
            // For @weekly from MONDAY, that is MONDAY itself and then seven days later.
            auto before = schedule->LastAtOrBefore(*c.next - 1);
            ASSERT_TRUE(before) << c.schedule;
            EXPECT_EQ(schedule->NextAfter(*before), c.next) << c.schedule;
        }
    }
}

}  // namespace
}  // namespace server_test
