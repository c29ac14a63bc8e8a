// Several servers on one database hold no state of their own: what one accepted, refused or
// wrote, the others and any restarted one see. Also the schema's versions, the one-server rule of
// SQLite, replicas that lag or go away, and /metrics.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <regex>

#include "ServerFixture.h"
#include "store/UploadFeed.h"

namespace server_test {
namespace {

// Checks what servers on one database agree on, by asking the fixture's server and others started
// beside it. StartAnother builds a further server on the same URL through Arguments, while RunSql
// changes the database directly. SQLite takes one server per file, so tests that need two at once
// skip it or leave that step out; stopping and restarting is tried on both stores. Replicas reuses
// all this for PostgreSQL alone, and the UploadNotice test calls the notice functions without a
// server.
class SharedState : public ServerFixture {
public:
    // The database is a parameter so that a server can also be started on one that is not this
    // test's. Unlike StartServer, this passes no --boards file.
    std::vector<std::string> Arguments(const std::string& database, std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments{"--listen",    "127.0.0.1:0", "--json-listen",
                                           "127.0.0.1:0", "--salt-file", dir_.Write("salt", SALT + "\n").string(),
                                           "--db",        database,      "--threads",
                                           "4",           "--pool-size", "4"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return arguments;
    }

    // Another server on this test's database.
    std::unique_ptr<ServerProcess> StartAnother(std::vector<std::string> extra = {}) {
        auto another = std::make_unique<ServerProcess>(Arguments(Database(), std::move(extra)));
        // EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns one. The caller owns the server, and letting go of the pointer kills it.
        EXPECT_TRUE(another->WaitUntilListening()) << another->Log();
        return another;
    }

    // Runs a statement on this test's database behind the server's back.
    void RunSql(const std::string& sql) {
        if (GetParam() == Backend::Sqlite) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open((dir_.Path() / "board.sqlite").c_str(), &db), SQLITE_OK);
            char* error = nullptr;
            int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
            // The message is copied before it is freed, and the database is closed before the
            // assertion, which may return early.
            std::string message = error ? error : "";
            sqlite3_free(error);
            sqlite3_close(db);
            ASSERT_EQ(rc, SQLITE_OK) << message;
        } else {
            PGconn* connection = PQconnectdb(Database().c_str());
            PGresult* result = PQexec(connection, sql.c_str());
            ExecStatusType status = PQresultStatus(result);
            // This text belongs to the connection, so it is copied before PQfinish releases it.
            std::string message = PQerrorMessage(connection);
            PQclear(result);
            PQfinish(connection);
            ASSERT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) << message;
        }
    }
};

// Builds the signed body without sending it, so a test can send the very same bytes more than
// once.
std::string Upload(const std::string& uId, int score) {
    return FormBody(SignedFields(
        "harrowend", "post",
        {{"levels", "1"}, {"userInfo", Record(uId)}, {"keyInt1", std::to_string(score)}, {"keyIntType1", "1"}}, uId,
        Record(uId)));
}

std::pair<int, std::string> HttpGet(int port, const std::string& path) {
    httplib::Client client("127.0.0.1", port);
    auto result = client.Get(path.c_str());
    if (!result) return {0, ""};
    return {result->status, result->body};
}

// The 1-based place of `auth` in the list, or 0.
int PlaceIn(const Reply& reply, const std::string& auth) {
    auto auths = AuthsOf(reply);
    auto found = std::find(auths.begin(), auths.end(), auth);
    return found == auths.end() ? 0 : static_cast<int>(found - auths.begin()) + 1;
}

TEST_P(SharedState, ACapturedRequestIsRefusedByEveryServerAndAfterARestart) {
    const std::string captured = Upload("ada", 40);
    ASSERT_EQ(Client().PostBody("/v1/harrowend/post", captured).status, 200);
    EXPECT_EQ(Client().PostBody("/v1/harrowend/post", captured).status, 409);
    if (GetParam() == Backend::Postgres) {
        auto other = StartAnother();
        LeaderboardClient otherClient(other->FormPort(), other->JsonPort());
        EXPECT_EQ(otherClient.PostBody("/v1/harrowend/post", captured).status, 409) << "a second server";
    }
    // SIGKILL gives the server no chance to save anything on its way out, so the refusal after the
    // restart must rest on what was stored while it ran.
    StopServer(SIGKILL);
    StartServer();
    EXPECT_EQ(Client().PostBody("/v1/harrowend/post", captured).status, 409) << "after a restart";
    EXPECT_EQ(Client().PostBody("/v1/harrowend/post", Upload("ada", 41)).status, 200) << "a fresh request";
}

// Each round a player uploads through one server and at once reads through the other: his new
// score is there, and his place agrees with the list it came with.
TEST_P(SharedState, AnUploadThroughOneServerIsInTheOtherServersNextList) {
    if (GetParam() == Backend::Sqlite) GTEST_SKIP() << "one server per SQLite file";
    auto other = StartAnother();
    LeaderboardClient otherClient(other->FormPort(), other->JsonPort());
    for (int round = 0; round < 12; ++round) {
        const std::string player = "p" + std::to_string(round);
        // The roles swap each round: even rounds write through the second server and read through
        // the fixture's, odd rounds the other way round.
        LeaderboardClient& writer = round % 2 ? Client() : otherClient;
        LeaderboardClient& reader = round % 2 ? otherClient : Client();
        Reply before = reader.Get("watcher", {{1, 1}}, 5);  // keeps the list on the reading server
        ASSERT_EQ(before.status, 200) << before.body;
        // Scores rise by one each round, so the newest player must come first: in round 3 his 103
        // beats the 102 of round 2. A list kept from before the upload would not show him.
        ASSERT_EQ(writer.Upload(player, {{1, 100 + round}}).status, 200);
        Reply after = reader.Get(player, {{1, 1}}, 5);
        ASSERT_EQ(after.status, 200) << after.body;
        EXPECT_EQ(PlaceIn(after, player), 1) << "round " << round << ": " << after.body;
        EXPECT_EQ(RankingOf(after), 1) << "round " << round;
    }
}

// A server hears of the uploads through another and keeps a list none of them changes.
TEST_P(SharedState, AnUploadElsewhereThatCannotChangeAListLeavesItKept) {
    if (GetParam() == Backend::Sqlite) GTEST_SKIP() << "one server per SQLite file";
    StopServer();
    StartServer({"--metrics-listen", "127.0.0.1:0"});
    auto other = StartAnother();
    LeaderboardClient otherClient(other->FormPort(), other->JsonPort());
    for (const auto& [player, score] : {std::pair{"ada", 50}, std::pair{"bob", 40}}) {
        ASSERT_EQ(Client().Upload(player, {{1, score}}).status, 200);
    }
    // This read fills the kept list with two rows, ada at 50 and bob at 40, so it is full for a
    // request of size 2.
    ASSERT_EQ(AuthsOf(Client().Get("ada", {{1, 1}}, 2)), (std::vector<std::string>{"ada", "bob"}));
    ASSERT_EQ(otherClient.Upload("cy", {{1, 10}}).status, 200);  // below a full list of two
    // The wait must come before the counter is read. If the notice arrived later, a list wrongly
    // dropped because of it could still pass as kept.
    std::this_thread::sleep_for(std::chrono::seconds(1));        // the notice takes milliseconds
    std::smatch match;
    std::string log = Server().Log();
    ASSERT_TRUE(std::regex_search(log, match, std::regex("metrics on [^ ]+:([0-9]+)"))) << log;
    const int port = std::stoi(match[1]);
    // The space at the end sets the name apart from the number, so stoi starts right at the value
    // and stops at the line's end.
    const std::string misses = "tarnwick_top_list_cache_misses_total ";
    auto missCount = [&] {
        std::string text = HttpGet(port, "/metrics").second;
        std::size_t at = text.find(misses);
        return at == std::string::npos ? -1 : std::stoi(text.substr(at + misses.size()));
    };
    const int before = missCount();
    Reply after = Client().Get("cy", {{1, 1}}, 2);
    EXPECT_EQ(AuthsOf(after), (std::vector<std::string>{"ada", "bob"}));
    // cy's 10 is below 50 and 40, so he ranks third although the list of two does not hold him.
    EXPECT_EQ(RankingOf(after), 3);
    EXPECT_EQ(missCount(), before) << "the kept list was used";
}

TEST(UploadNotice, ReadsBackWhatItWroteAndRefusesAnythingElse) {
    server::ScoreUpload upload;
    upload.board = "harrowend";
    upload.level = 3;
    // Tabs separate the fields of a notice, and the auth comes last so that it can hold tabs of
    // its own, even at its end.
    upload.auth = "odd\tauth with a tab\t";
    server::StoredScores scores;
    scores.id = 42;
    scores.boardVersion = 7;
    // The first key is negative and the last is the largest 32-bit integer; those between keep
    // their defaults and must come back as such.
    scores.keys[0] = -5;
    scores.keys[7] = 2147483647;
    auto parsed = server::ParseUploadNotice(server::UploadNotice(upload, scores));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->first.board, "harrowend");
    EXPECT_EQ(parsed->first.level, 3);
    EXPECT_EQ(parsed->first.auth, upload.auth);
    EXPECT_EQ(parsed->second.id, 42);
    EXPECT_EQ(parsed->second.boardVersion, 7);
    EXPECT_EQ(parsed->second.keys, scores.keys);
    // In turn: nothing at all, too few fields, an empty auth, a letter where a number belongs, and
    // a key that is not a whole number.
    for (const char* bad : {"", "harrowend", "b\t1\t2\t3\t\t\t\t\t\t\t\t\t", "b\tx\t2\t3\t\t\t\t\t\t\t\t\ta",
                            "b\t1\t2\t3\t1.5\t\t\t\t\t\t\t\ta"}) {
        EXPECT_FALSE(server::ParseUploadNotice(bad)) << bad;
    }
}

TEST_P(SharedState, ASecondServerOnOneSqliteFileRefusesToStart) {
    if (GetParam() == Backend::Postgres) GTEST_SKIP() << "PostgreSQL serves many servers";
    ServerProcess second(Arguments(Database()));
    // Wait, not WaitUntilListening: the second server must end by itself, with exit code 1.
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(second.Log().find("another server is using this SQLite database"), std::string::npos) << second.Log();
    EXPECT_EQ(Client().Upload("ada", {{1, 5}}).status, 200) << "the first one serves on";
}

TEST_P(SharedState, ADatabaseNewerThanTheServerIsRefusedAndAKnownOneIsKept) {
    ASSERT_EQ(Client().Upload("ada", {{1, 5}}).status, 200);
    StopServer();
    StartServer();  // the same version again: nothing to do, nothing lost
    EXPECT_EQ(RankingOf(Client().Get("ada", {{1, 1}})), 1);
    StopServer();
    // Done while no server runs, so the next one meets the changed version at its start.
    RunSql("UPDATE schema_version SET version = 999");
    ServerProcess newer(Arguments(Database()));
    EXPECT_EQ(newer.Wait(), 1);
    EXPECT_NE(newer.Log().find("schema is version 999, newer than this server knows"), std::string::npos)
        << newer.Log();
    // Puts back a version this server accepts. That ada still ranks first shows the refused start
    // left her row alone.
    RunSql("UPDATE schema_version SET version = 2");
    StartServer();
    EXPECT_EQ(RankingOf(Client().Get("ada", {{1, 1}})), 1);
}

TEST_P(SharedState, MetricsCountRequestsAndTellTheStoresState) {
    StopServer();
    StartServer({"--metrics-listen", "127.0.0.1:0"});
    // Its line comes after the two the start waited for.
    std::smatch match;
    // match holds iterators into this string, so it lives outside the loop and must not be
    // assigned again once a search has succeeded.
    std::string log;
    // Gives the line up to 500 times 10 ms, about five seconds; if it never comes, match stays
    // empty and the assertion below shows the log.
    for (int tries = 0; tries < 500; ++tries) {
        log = Server().Log();
        if (std::regex_search(log, match, std::regex("metrics on [^ ]+:([0-9]+)"))) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(match.empty()) << log;
    int port = std::stoi(match[1]);
    ASSERT_EQ(Client().Upload("ada", {{1, 5}}).status, 200);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Client().Get("ada", {{1, 1}}).status, 200);
    auto [status, text] = HttpGet(port, "/metrics");
    ASSERT_EQ(status, 200);
    // The counts follow from one upload and three gets: four signed requests leave four
    // signatures, and the first get misses the kept list while the next two hit it. Another
    // request before this point would change them.
    for (const char* line : {
             "tarnwick_requests_total{listener=\"form\",route=\"post\",code=\"200\"} 1\n",
             "tarnwick_requests_total{listener=\"form\",route=\"get\",code=\"200\"} 3\n",
             "tarnwick_request_duration_seconds_count{listener=\"form\",route=\"get\"} 3\n",
             "tarnwick_request_duration_seconds_bucket{listener=\"form\",route=\"get\",le=\"+Inf\"} 3\n",
             "tarnwick_replay_signatures 4\n",
             "tarnwick_top_list_cache_hits_total 2\n",
             "tarnwick_top_list_cache_misses_total 1\n",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " in:\n" << text;
    }
    EXPECT_NE(text.find("tarnwick_store_connections_open "), std::string::npos);
    EXPECT_EQ(HttpGet(port, "/v1/harrowend/get").first, 404) << "the metrics address serves nothing else";
}

INSTANTIATE_TEST_SUITE_P(Stores, SharedState, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

// Replicas are PostgreSQL's alone.
class Replicas : public SharedState {};

TEST_P(Replicas, AnUnreachableReplicaLeavesReadsToThePrimaryAndHealthSaysSo) {
    StopServer();
    // A port nothing listens on: the address of a replica that is gone.
    StartServer({"--db-replica", "postgresql://tarnwick@127.0.0.1:1/none"});
    ASSERT_EQ(Client().Upload("ada", {{1, 5}}).status, 200);
    // bob has uploaded nothing, so his read is one a working replica would serve; seeing ada in it
    // shows that the primary answered.
    Reply get = Client().Get("bob", {{1, 1}});
    ASSERT_EQ(get.status, 200) << get.body;
    EXPECT_EQ(AuthsOf(get), std::vector<std::string>{"ada"});
    auto [status, text] = HttpGet(Server().FormPort(), "/healthz");
    // Still 200, since the server can serve without its replica; only the text tells of the
    // trouble.
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(text.starts_with("degraded: replica unreachable")) << text;
}

// The stand-in replica is a database of its own that never gets the primary's rows, as a replica
// far behind would be: whatever a read finds there came from it.
TEST_P(Replicas, AnUploadersOwnReadsGoToThePrimaryAndOthersToTheReplica) {
    const std::string stale = SharedPostgres().CreateDatabase();
    {
        ServerProcess schema(Arguments(stale));  // gives the stand-in the schema
        ASSERT_TRUE(schema.WaitUntilListening()) << schema.Log();
    }
    StopServer();
    StartServer({"--db-replica", stale});
    ASSERT_EQ(Client().Upload("ada", {{1, 5}}).status, 200);
    Reply own = Client().Get("ada", {{1, 1}});
    EXPECT_EQ(RankingOf(own), 1) << own.body;
    EXPECT_EQ(AuthsOf(own), std::vector<std::string>{"ada"}) << "his own read, from the primary";
    Reply others = Client().Get("bob", {{1, 1}});
    EXPECT_TRUE(AuthsOf(others).empty()) << "another player's read, from the replica: " << others.body;
    // The replica can be reached, and its missing rows do not make the server report itself
    // degraded.
    EXPECT_EQ(HttpGet(Server().FormPort(), "/healthz").second, "ok\n");
}

// Naming PostgreSQL alone is what keeps these tests off SQLite; they have no skip of their own.
INSTANTIATE_TEST_SUITE_P(Stores, Replicas, ::testing::Values(Backend::Postgres), BackendName);

}  // namespace
}  // namespace server_test
