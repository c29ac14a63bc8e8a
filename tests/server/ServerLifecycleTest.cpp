// The server as a process: its command line, /healthz, CORS, the access log, and stops that lose
// no acknowledged upload.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "ServerFixture.h"

namespace server_test {
namespace {

// Drives the server from outside and judges it by its exit codes, its HTTP replies and its log.
// The two stop tests share one path: StopWhileUploading lets UploadUntilGone load the server from
// a second thread, sends the signal in the middle of it, starts a new server on the same database
// and has ExpectAllStored look up the acknowledged players. These tests run once per store. The
// command-line test needs no store, so it stands outside the fixture and starts its own processes.
class ServerLifecycleTest : public ServerFixture {};

// Uploads from several connections until the server goes away; returns the players it acknowledged.
std::set<std::string> UploadUntilGone(int port, int threads, std::atomic<int>& acknowledged) {
    std::mutex mutex;
    std::set<std::string> done;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // t is captured by value because the loop goes on changing it while the workers run; the
        // rest is shared by reference and outlives them, since they are joined below.
        workers.emplace_back([&, t] {
            LeaderboardClient client(port, port);
            for (int i = 0;; ++i) {
                // Thread and attempt make the name unique, such as w2_17, so each acknowledgement
                // adds one entry to the set.
                std::string uId = "w" + std::to_string(t) + "_" + std::to_string(i);
                Reply reply = client.Upload(uId, {{1, i}});
                if (reply.status == 0) return;  // the server is gone
                // An upload counts only when both the HTTP status and the code in the body say
                // 200. One cut off by the stop is left out, as it may or may not have been stored.
                if (reply.status == 200 && reply.body["code"] == 200) {
                    std::lock_guard lock(mutex);
                    done.insert(uId);
                    ++acknowledged;
                }
            }
        });
    }
    for (auto& w : workers) w.join();
    return done;
}

void ExpectAllStored(LeaderboardClient& client, const std::set<std::string>& players) {
    for (const std::string& uId : players) {
        // A list of one row is enough: the check rests on the player's own ranking, not on his
        // being in the list.
        Reply reply = client.Get(uId, {{1, 1}}, 1);
        ASSERT_EQ(reply.status, 200);
        EXPECT_GT(RankingOf(reply), 0) << uId << " was acknowledged but is not stored";
    }
}

// Returns the stopped server's log.
std::string StopWhileUploading(ServerLifecycleTest& test, int signal, int expectedExit) {
    std::atomic<int> acknowledged = 0;
    int port = test.Server().FormPort();
    std::set<std::string> done;
    // The thread writes done, so it may be read only after the join.
    std::thread uploads([&] { done = UploadUntilGone(port, 4, acknowledged); });
    while (acknowledged < 40) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // At least 40 uploads are acknowledged by now and the workers are still sending. A failure
    // here must not return early, because destroying a thread that was not joined ends the whole
    // test program.
    EXPECT_EQ(test.Server().Stop(signal), expectedExit) << test.Server().Log();
    uploads.join();
    // Copied before StartServer, which replaces the process object and its log.
    std::string log = test.Server().Log();
    EXPECT_GE(done.size(), 40u);
    test.StartServer();
    ExpectAllStored(test.Client(), done);
    return log;
}

TEST_P(ServerLifecycleTest, ACleanStopLosesNoAcknowledgedUpload) {
    std::string log = StopWhileUploading(*this, SIGTERM, 0);
    EXPECT_NE(log.find("tarnwick-server: stopped"), std::string::npos) << log;
}

TEST_P(ServerLifecycleTest, AKillInTheMiddleOfUploadsLosesNoAcknowledgedUpload) {
    // A process killed by a signal reports 128 plus its number, here 128 + 9 = 137.
    StopWhileUploading(*this, SIGKILL, 128 + SIGKILL);
}

TEST_P(ServerLifecycleTest, HealthzAnswersOnBothListeners) {
    for (httplib::Client* http : {&Client().FormHttp(), &Client().JsonHttp()}) {
        auto result = http->Get("/healthz");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->body, "ok\n");
    }
}

TEST_P(ServerLifecycleTest, CorsIsOfferedToTheListedOriginOnly) {
    StartServer({"--cors-origin", "http://127.0.0.1:8080"});
    httplib::Headers preflight{{"Origin", "http://127.0.0.1:8080"},
                               {"Access-Control-Request-Method", "POST"},
                               {"Access-Control-Request-Headers", "content-type, x-hmac"}};
    auto allowed = Client().JsonHttp().Options("/", preflight);
    ASSERT_TRUE(allowed);
    EXPECT_EQ(allowed->status, 204);
    EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), "http://127.0.0.1:8080");
    // The search is case-sensitive: the preflight asks for x-hmac and the answer must spell it
    // X-Hmac.
    EXPECT_NE(allowed->get_header_value("Access-Control-Allow-Headers").find("X-Hmac"), std::string::npos);

    httplib::Headers stranger{{"Origin", "http://evil.example"}, {"Access-Control-Request-Method", "POST"}};
    auto refused = Client().FormHttp().Options("/v1/harrowend/get", stranger);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    EXPECT_FALSE(refused->has_header("Access-Control-Allow-Origin"));

    // The preflight is not enough for a browser: the reply to the real request must name the
    // origin too, or the page cannot read it.
    auto post =
        Client().FormHttp().Post("/v1/harrowend/get", {{"Origin", "http://127.0.0.1:8080"}},
                                 FormBody(SignedFields("harrowend", "get", {{"keyIntType1", "1"}}, "a", Record("a"))),
                                 "application/x-www-form-urlencoded");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 200);
    EXPECT_EQ(post->get_header_value("Access-Control-Allow-Origin"), "http://127.0.0.1:8080");
}

TEST_P(ServerLifecycleTest, TheAccessLogHasALinePerRequestAndNoSecrets) {
    Fields fields = SignedFields(
        "harrowend", "post",
        {{"levels", "1"}, {"userInfo", Record("loggee", "SecretName")}, {"keyInt1", "5"}, {"keyIntType1", "1"}},
        "loggee", Record("loggee", "SecretName"));
    ASSERT_EQ(Client().PostBody("/v1/harrowend/post", FormBody(fields)).status, 200);
    // The same bytes again carry a signature already used, which gives the 409 and the "replayed
    // request" entry looked for below.
    ASSERT_EQ(Client().PostBody("/v1/harrowend/post", FormBody(fields)).status, 409);
    ASSERT_EQ(
        Client()
            .JsonCall(R"({"method":"UpdateRank","params":{"rankName":"stack","info":{"uId":"j","name":"SecretName"}}})",
                      "application/json")
            .status,
        200);
    // Stopping joins the thread that reads the log, so the log is complete before it is searched.
    StopServer();
    std::string log = Server().Log();
    EXPECT_NE(log.find("form 127.0.0.1:"), std::string::npos) << log;
    EXPECT_NE(log.find(" POST /v1/harrowend/post 200 "), std::string::npos) << log;
    EXPECT_NE(log.find(" POST /v1/harrowend/post 409 "), std::string::npos) << log;
    EXPECT_NE(log.find("\"replayed request\""), std::string::npos) << log;
    EXPECT_NE(log.find("json 127.0.0.1:"), std::string::npos) << log;
    // Two of the values are picked by position: fields[5] lies past the four fields given above,
    // among those SignedFields adds. Adding or removing a given field changes what is checked
    // here.
    for (const std::string& secret : {SALT, fields.back().second, fields[5].second, std::string("SecretName")}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << "the log shows " << secret;
    }
}

struct CommandLineCase {
    std::vector<std::string> arguments;
    const char* message;
};

TEST(ServerCommandLineTest, ABadCommandLineExitsWith2AndOneClearLine) {
    TempDir dir_;
    std::string salt = dir_.Write("salt2", "s\n").string();
    // Each case has one fault, and a good salt file goes along where the salt is not the subject.
    // Port 70000 is above the highest, 65535, and a salt file with nothing but a newline counts as
    // empty.
    std::vector<CommandLineCase> cases = {
        {{"--salt-file", salt, "--bogus"}, "unknown option '--bogus'"},
        {{"--salt-file", salt, "--listen", "nowhere"}, "--listen: expected HOST:PORT"},
        {{"--salt-file", salt, "--json-listen", "127.0.0.1:70000"}, "--json-listen: expected HOST:PORT"},
        {{"--salt-file", salt, "--threads", "0"}, "--threads: expected a number"},
        {{"--salt-file"}, "--salt-file needs a value"},
        {{"--listen", "127.0.0.1:0"}, "--salt-file is required"},
        {{"--salt-file", (dir_.Path() / "missing").string()}, "cannot read the salt file"},
        {{"--salt-file", dir_.Write("empty", "\n").string()}, "is empty"},
        {{"--salt-file", salt, "--db", "mysql://x"}, "--db must be"},
        {{"--salt-file", salt, "--help=yes"}, "--help takes no value"},
    };
    for (const auto& c : cases) {
        ServerProcess process(c.arguments);
        EXPECT_EQ(process.Wait(), 2) << c.message;
        std::string log = process.Log();
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        // Exactly one newline means the message is the whole output, with no usage text or second
        // complaint after it.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
    ServerProcess help({"--help"});
    EXPECT_EQ(help.Wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerLifecycleTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

}  // namespace
}  // namespace server_test
