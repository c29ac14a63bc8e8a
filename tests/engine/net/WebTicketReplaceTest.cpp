// What a ticket holds when another request replaces it, and where the
// answer-size limit lies.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/net/WebRequests.h"
#include "tests/engine/net/LocalHttpServer.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;

// Serves one delayed answer, one immediate answer and bodies of a chosen size, and runs frames
// until a condition holds.
class WebTicketReplace : public ::testing::Test {
protected:
    void SetUp() override {
        server.Routes().Get("/first", [this](const httplib::Request&, httplib::Response& res) {
            // Keeps the first request pending long enough for the second to replace it.
            server.Hold(100ms);
            res.set_content("first", "text/plain");
        });
        server.Routes().Get("/second", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("second", "text/plain");
        });
        // The pattern admits digits alone, so the size can be read from the address with stoul.
        server.Routes().Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'b'), "application/octet-stream");
        });
        server.Start();
    }

    WebRequests& web() { return engine.Service<WebRequests>(); }
    // Returns whether the condition came true in time. It is tested before the clock, so one met
    // by the last frame still counts, and one already true costs no frame.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds most = 5000ms) {
        const auto until = std::chrono::steady_clock::now() + most;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine.Frame(1.0f / 60);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Declared before the engine so that it is destroyed after it.
    LocalHttpServer server;
    Engine engine;
};

TEST_F(WebTicketReplace, ATicketGivenAnotherRequestCancelsTheOneItHeld) {
    std::vector<std::string> answers;
    auto keep = [&answers](const WebResponse& r) { answers.push_back(r.body); };
    WebTicket ticket = web().Send(WebRequest::Download(server.Url("/first")), keep);
    // The right-hand side runs first, so the second request is sent before the assignment lets go
    // of the first. Just one is in flight afterwards.
    ticket = web().Send(WebRequest::Download(server.Url("/second")), keep);
    EXPECT_TRUE(ticket.Pending());
    EXPECT_EQ(web().InFlight(), 1u) << "the first request is still waited for";
    // Long enough for the first answer to have come, had it not been cancelled.
    ASSERT_TRUE(RunUntil([&] { return web().InFlight() == 0; }));
    // Frames go on for 300 ms more, past the 100 ms for which the first answer is held back, so a
    // late callback would show up in the list.
    const auto settle = std::chrono::steady_clock::now() + 300ms;
    RunUntil([&] { return std::chrono::steady_clock::now() > settle; }, 1000ms);
    EXPECT_EQ(answers, std::vector<std::string>{"second"});
    EXPECT_FALSE(ticket.Pending());
}

TEST_F(WebTicketReplace, AnAnswerOfExactlyTheLimitIsKeptAndOneByteMoreIsRefused) {
    constexpr std::size_t kLimit = 4096;
    struct Case {
        std::size_t size;
        bool kept;
    };
    // Bodies of 4095, 4096 and 4097 bytes: the limit itself is still allowed.
    for (const Case c : {Case{kLimit - 1, true}, Case{kLimit, true}, Case{kLimit + 1, false}}) {
        SCOPED_TRACE(c.size);
        WebRequest request = WebRequest::Download(server.Url("/bytes/" + std::to_string(c.size)));
        request.maxResponseBytes = kLimit;
        // Declared before the ticket, whose callback refers to it, and new in each round so the
        // count starts at zero.
        std::vector<WebResponse> got;
        WebTicket ticket = web().Send(request, [&got](const WebResponse& r) { got.push_back(r); });
        ASSERT_TRUE(RunUntil([&] { return !got.empty(); }));
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].Ok(), c.kept) << got[0].error;
        if (c.kept) {
            EXPECT_EQ(got[0].body.size(), c.size);
        } else {
            // A refused answer is dropped whole rather than cut down to its first 4096 bytes.
            EXPECT_TRUE(got[0].body.empty());
            EXPECT_NE(got[0].error.find("larger than 4096"), std::string::npos) << got[0].error;
        }
    }
}

}  // namespace
}  // namespace engine::test
