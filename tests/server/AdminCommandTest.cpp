// The operator's admin commands against the store a real server uses, on both stores: bans take
// effect on the running server, and after a remove, a reset or a recount every place is right.
#include <gtest/gtest.h>

#include <sstream>

#include "ServerFixture.h"
#include "admin/AdminCommand.h"
#include "store/OpenStore.h"
#include "store/SqlText.h"

namespace server_test {
namespace {

// The result of one command: its exit code and its two output streams, kept apart so that a test
// can compare out exactly and print err when a command fails.
struct AdminRun {
    int code = 0;
    std::string out, err;
};

class AdminCommandTest : public ServerFixture {
public:
    // Runs the command inside the test process, on the database the server uses. The store and
    // boards options go in front of the caller's words, so a test gives just the command and what
    // follows it.
    AdminRun Admin(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(),
                         {"--db", Database(), "--boards", dir_.Write("boards", TestBoardsText()).string()});
        std::ostringstream out, err;
        int code = server::RunAdmin(arguments, out, err);
        return {code, out.str(), err.str()};
    }

    // Seeds p1..p6 on level 1 (p6 best) and on level 2.
    void Seed() {
        // Player N gets N * 10 on key 1, so p6 holds 60, and each level ends up with six rows and
        // no ties.
        for (int i = 1; i <= 6; ++i) {
            for (int level : {1, 2})
                ASSERT_EQ(Client().Upload("p" + std::to_string(i), {{1, i * 10}}, level).status, 200);
        }
    }

    // The board as the server answers it, and each player's own place.
    void ExpectBoard(const std::vector<std::string>& order, int level = 1) {
        // A count of 100 is more than these tests seed, so the answer is the whole list. p1 can
        // ask for it even when he has no row himself.
        Reply top = Client().Get("p1", {{1, 1}}, 100, std::to_string(level));
        EXPECT_EQ(AuthsOf(top), order);
        for (std::size_t i = 0; i < order.size(); ++i) {
            // Each own place is asked for as well as the list, because it depends on the kept
            // counts: the recount test bends those and sees a place change. With an empty order
            // only the emptiness of the list is checked.
            EXPECT_EQ(RankingOf(Client().Get(order[i], {{1, 1}}, 1, std::to_string(level))), static_cast<int>(i + 1))
                << order[i];
        }
    }
};

// The server keeps running through ban and unban, so both have to reach it through the store. The
// refusal is checked on two ways of posting, the form upload and the JSON call.
TEST_P(AdminCommandTest, ABannedAuthsPostsAreRefusedWhileTheServerRuns) {
    Seed();
    AdminRun ban = Admin({"ban", "p3", "aimbot"});
    ASSERT_EQ(ban.code, 0) << ban.err;
    Reply refused = Client().Upload("p3", {{1, 1000}});
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.body["msg"], "auth is banned");
    EXPECT_EQ(
        Client()
            .JsonCall(R"({"method":"UpdateRank","params":{"rankName":"stack","info":)" + Record("p3", "P", 9) + "}}",
                      "application/json; charset=utf-8")
            .status,
        403);
    // p3 stands fourth behind 60, 50 and 40, hence index 3. A banned auth can still read, and the
    // 30 shows that his 1000 was not stored.
    EXPECT_EQ(ListOf(Client().Get("p3", {{1, 1}}))[3]["Key_Int_1"], 30);  // nothing was written
    EXPECT_EQ(Client().Upload("p4", {{1, 45}}).status, 200);              // others post as before

    AdminRun show = Admin({"show", "p3"});
    // Two rows are the seeded ones, one on each level; the refused posts added none.
    EXPECT_NE(show.out.find("auth p3: 2 rows, banned since"), std::string::npos) << show.out;
    EXPECT_NE(show.out.find("(aimbot)"), std::string::npos) << show.out;
    EXPECT_NE(show.out.find("device key "), std::string::npos) << show.out;

    EXPECT_EQ(Admin({"unban", "p3"}).out, "unbanned p3\n");
    EXPECT_EQ(Client().Upload("p3", {{1, 1000}}).status, 200);
}

// The server is stopped before each removal and started after it, so the places checked are those
// a fresh start gives from the changed store.
TEST_P(AdminCommandTest, RemovingAPlayerLeavesEveryPlaceRight) {
    Seed();
    StopServer();
    AdminRun removed = Admin({"remove", "p5", "harrowend", "1"});
    ASSERT_EQ(removed.code, 0) << removed.err;
    EXPECT_EQ(removed.out, "removed 1 row of p5\n");
    StartServer();
    ExpectBoard({"p6", "p4", "p3", "p2", "p1"});
    ExpectBoard({"p6", "p5", "p4", "p3", "p2", "p1"}, 2);  // his other board keeps him
    // Without a board, every row of his goes.
    StopServer();
    // p5 lost his level 1 row above and has one left, while p6 still has both of his.
    EXPECT_EQ(Admin({"remove", "p5"}).out, "removed 1 row of p5\n");
    EXPECT_EQ(Admin({"remove", "p6"}).out, "removed 2 rows of p6\n");
    StartServer();
    ExpectBoard({"p4", "p3", "p2", "p1"}, 2);
    // A removed player who posts again starts a new row.
    ASSERT_EQ(Client().Upload("p5", {{1, 5}}).status, 200);
    // The new 5 ranks below p1's 10, so p5 comes last and nothing of his removed 50 counts.
    ExpectBoard({"p4", "p3", "p2", "p1", "p5"});
}

TEST_P(AdminCommandTest, ListShowsTheBoardWithItsAuthsInPlaceOrder) {
    Seed();
    AdminRun list = Admin({"list", "harrowend", "1", "--count", "2", "--from", "2"});
    ASSERT_EQ(list.code, 0) << list.err;
    std::istringstream lines(list.out);
    std::string header, first, second, extra;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    // A fourth line must not exist: the header and the two rows asked for are the whole output.
    EXPECT_FALSE(std::getline(lines, extra));
    // The first 19 characters are the four leading columns with their tabs; the columns after them
    // are left open.
    EXPECT_EQ(header.substr(0, 19), "place\tid\tauth\tname\t");
    EXPECT_EQ(first.substr(0, 2), "2\t");
    // Starting from place 2 skips p6, so the first row is p5 with 5 * 10 = 50 and the second is
    // p4.
    EXPECT_NE(first.find("\tp5\tPlayer_123456\t50\t"), std::string::npos) << first;
    EXPECT_NE(second.find("\tp4\t"), std::string::npos) << second;
}

TEST_P(AdminCommandTest, ARecountSaysWhetherTheKeptCountsWereRightAndMendsThem) {
    Seed();
    StopServer();
    AdminRun clean = Admin({"recount", "harrowend", "1"});
    ASSERT_EQ(clean.code, 0) << clean.err;
    EXPECT_NE(clean.out.find("buckets; the kept counts were right"), std::string::npos) << clean.out;
    {
        // Counts gone wrong, as a bug or a hand in the database might leave them.
        server::StoreChoice store = server::OpenStore(Database(), "", 1);
        // Only the counts are changed, not the rows they were made from, so a recount has the
        // right numbers to return to. The block closes this store before the server starts again.
        store.store->Administer([](server::SqlSession& session, server::Dialect dialect) {
            session.Run(server::SqlText(dialect, "UPDATE key_counts SET n = n + 3 WHERE level = 1 AND tier = 3"));
        });
    }
    StartServer();
    EXPECT_NE(RankingOf(Client().Get("p1", {{1, 1}}, 1)), 6);  // the wrong counts show in the places
    StopServer();
    // The update touched the tier 3 counts of level 1, and the recount finds six wrong ones.
    AdminRun mended = Admin({"recount", "harrowend", "1"});
    EXPECT_NE(mended.out.find("6 of the kept counts were wrong, rewritten from the rows"), std::string::npos)
        << mended.out;
    // A second recount finds nothing to mend, which shows that the first one stored its
    // corrections.
    EXPECT_NE(Admin({"recount", "harrowend", "1"}).out.find("the kept counts were right"), std::string::npos);
    StartServer();
    ExpectBoard({"p6", "p5", "p4", "p3", "p2", "p1"});
}

TEST_P(AdminCommandTest, AResetEmptiesOneBoardAndItFillsAgain) {
    Seed();
    StopServer();
    EXPECT_EQ(Admin({"reset", "harrowend", "1"}).out, "reset harrowend levels 1: removed 6 rows\n");
    StartServer();
    ExpectBoard({});
    ExpectBoard({"p6", "p5", "p4", "p3", "p2", "p1"}, 2);
    // Both new values are below the old 20 and 10, and they reverse the order of the two players.
    // If an old value still counted, p2 would stand first.
    ASSERT_EQ(Client().Upload("p2", {{1, 7}}).status, 200);
    ASSERT_EQ(Client().Upload("p1", {{1, 9}}).status, 200);
    ExpectBoard({"p1", "p2"});
}

TEST_P(AdminCommandTest, ABadAdminCommandLineExitsWith2) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"frobnicate"},
                                               {"list"},
                                               {"list", "harrowend"},
                                               {"list", "harrowend", "99"},
                                               {"list", "rank:nothing"},
                                               {"reset", "harrowend", "1", "--previous"},
                                               {"ban"},
                                               {"show", "a", "b"},
                                               {"list", "harrowend", "1", "--count", "0"}}) {
        // Admin supplies valid store and boards options, so the complaint is about the words
        // listed here: an unknown command, missing or surplus arguments, or a value out of range.
        AdminRun run = Admin(arguments);
        EXPECT_EQ(run.code, 2) << arguments[0];
        EXPECT_NE(run.err.find("tarnwick-server admin: "), std::string::npos) << run.err;
    }
}

// The tests above run only through this line, once for each store.
INSTANTIATE_TEST_SUITE_P(Stores, AdminCommandTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace server_test
