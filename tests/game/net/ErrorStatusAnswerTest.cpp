// An answer with an error status is an error, even when its body reads as a
// success: a proxy or a failing server must never be taken for the service.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "game/net/HttpRequest.h"
#include "game/net/UpdateRankParam.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/support/LeaderboardAt.h"

namespace game::test {
namespace {

using nlohmann::json;

struct Outcome {
    // These are counts and not flags, so a request that calls back twice, or calls both callbacks,
    // fails the test.
    int successes = 0;
    int errors = 0;
    std::string error;
};

class ErrorStatusAnswer : public ::testing::Test {
protected:
    // One handler serves both addresses, reading the status and body at the moment of the request.
    // A test can therefore change them between two runs without setting the routes up again. No
    // lock guards them, so they are to be set before Run and not while a request is out.
    void SetUp() override {
        auto serve = [this](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        };
        server.Routes().Post("/v1/harrowend/post", serve);
        server.Routes().Post("/json", serve);
        server.Start();
        HttpRequest::Instacne(engine).SetSettings(
            tarnwick::test::LeaderboardAt(server.Url("/v1/"), server.Url("/json")));
    }

    // Sends a request and runs frames until nothing is in flight, for five seconds at most. The
    // callbacks write into the local outcome by reference, so the request has to be over before
    // this returns; the check on InFlight fails the test when it is not.
    Outcome Run(const std::function<void(HttpRequest&, Outcome&)>& send) {
        Outcome outcome;
        HttpRequest& http = HttpRequest::Instacne(engine);
        send(http, outcome);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (http.InFlight() > 0 && std::chrono::steady_clock::now() < until) {
            engine.Frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(http.InFlight(), 0u);
        return outcome;
    }

    int status = 200;
    std::string body;
    engine::test::LocalHttpServer server;
    engine::Engine engine;  // goes first, with its connections to the server
};

TEST_F(ErrorStatusAnswer, AnHttp500CarryingASuccessIsAnError) {
    struct Case {
        const char* what;
        std::string body;
        std::function<void(HttpRequest&, Outcome&)> send;
    };
    // The two calls expect different bodies: the form post reads its bool from the "data" inside
    // "data", while the JSON call reads the result straight from the top level.
    const Case cases[] = {
        {"a form post",
         json{{"code", 200}, {"msg", "ok"}, {"data", {{"success", true}, {"msg", "ok"}, {"data", true}}}}.dump(),
         [](HttpRequest& http, Outcome& o) {
             http.Post<bool>(
                 "post", {{"levels", "1"}}, [&o](const bool&) { ++o.successes; },
                 [&o](const std::string& e) {
                     ++o.errors;
                     o.error = e;
                 });
         }},
        {"a JSON call", json{{"selfRank", 1}, {"topN", json::array()}}.dump(),
         [](HttpRequest& http, Outcome& o) {
             http.Request<UpdateRankResultParam>(
                 "UpdateRank", {{"rankName", "stack"}}, [&o](const UpdateRankResultParam&) { ++o.successes; },
                 [&o](const std::string& e) {
                     ++o.errors;
                     o.error = e;
                 });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        body = c.body;
        // The run with 200 comes first to show that the body itself is readable. Without it, a
        // mistake in the body would make the 500 run fail for the wrong reason and the test would
        // still pass.
        status = 200;
        const Outcome ok = Run(c.send);
        EXPECT_EQ(ok.successes, 1) << "the same body with 200 is a success: " << ok.error;
        status = 500;
        const Outcome failed = Run(c.send);
        EXPECT_EQ(failed.successes, 0);
        EXPECT_EQ(failed.errors, 1);
        EXPECT_FALSE(failed.error.empty());
    }
}

}  // namespace
}  // namespace game::test
