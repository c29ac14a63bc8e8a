/*
 * Web requests are sent to a real HTTP server on loopback, and the tests check what comes back
 * through the engine's frame loop. Each test sends through the WebRequests service, keeps the
 * returned ticket, then runs frames until nothing is in flight and inspects the responses its
 * callback stored. The ticket owns the request: cancelling or destroying it means no completion.
 * Completions come out of Engine::Frame, so a test that runs no frames sees none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/net/WebRequests.h"
#include "tests/engine/net/LocalHttpServer.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;

// Holds the server and the engine under test. Its routes cover a plain answer, an echo, an error
// status, a large body, a late answer and one that hangs.
class WebRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& routes = server.Routes();
        routes.Get("/hello",
                   [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
        routes.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(
                req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Extra") + "|" + req.body,
                "text/plain");
        });
        routes.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"code\":500}", "application/json");
        });
        routes.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        // The handler blocks a server thread, not the frame loop, so frames go on while the answer
        // is outstanding.
        routes.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            Hold(300ms);
            res.set_content("late", "text/plain");
        });
        // Without an argument Hold lasts until the server stops, or 30 seconds, far beyond the 200
        // ms timeout used against this route. Stopping the server frees the handler, so teardown
        // does not wait out the 30 seconds.
        routes.Get("/never", [this](const httplib::Request&, httplib::Response& res) {
            Hold();
            res.set_content("too late", "text/plain");
        });
        // The server matches the decoded path, and the group also takes slashes, so an escaped
        // "a/b" arrives here whole and is sent back as the body.
        routes.Get(R"(/seg/(.*)/end)", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(req.matches[1]), "text/plain");
        });
        // Routes are registered before this call, since from here on the server's own thread reads
        // them.
        server.Start();
    }

    void Hold(std::chrono::milliseconds most) { server.Hold(most); }
    void Hold() { server.Hold(); }

    // Frames of about a millisecond each until nothing is in flight (or a few seconds pass).
    int RunUntilDone(std::chrono::milliseconds most = 5000ms) {
        // The deadline keeps a request that is stuck from hanging the test. Running into it is not
        // reported here; the caller notices by the completion that is missing.
        const auto until = std::chrono::steady_clock::now() + most;
        int frames = 0;
        while (web().InFlight() > 0 && std::chrono::steady_clock::now() < until) {
            engine.Frame(1.0f / 60);
            ++frames;
            std::this_thread::sleep_for(1ms);
        }
        return frames;
    }

    WebRequests& web() { return engine.Service<WebRequests>(); }

    // Sends a request and collects every completion it gets.
    WebTicket Collect(const WebRequest& request, std::vector<WebResponse>& into) {
        // The callback keeps a reference to the vector, which must therefore outlive the request.
        // Tests declare the vector before the ticket, so the ticket is destroyed first. The
        // returned ticket has to be kept, because dropping it cancels the request.
        return web().Send(request, [&into](const WebResponse& r) { into.push_back(r); });
    }

    // Members are destroyed in reverse order: the engine and its requests go first, while the
    // server is still up, and then the server stops and releases handlers still waiting in Hold.
    LocalHttpServer server;
    Engine engine;
};

TEST_F(WebRequestsTest, ADownloadBringsTheBytesOnceFromTheFrameLoop) {
    std::vector<WebResponse> got;
    auto ticket = Collect(WebRequest::Download(server.Url("/hello")), got);
    EXPECT_TRUE(got.empty()) << "nothing is delivered within Send";
    EXPECT_TRUE(ticket.Pending());
    RunUntilDone();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].Ok()) << got[0].error;
    EXPECT_EQ(got[0].status, 200);
    EXPECT_EQ(got[0].body, "hi");
    EXPECT_FALSE(ticket.Pending());
}

TEST_F(WebRequestsTest, FormsAndRawBodiesArriveEncodedWithTheirTypeAndHeaders) {
    std::vector<WebResponse> got;
    // Covers the characters that would break a form body if left bare: "&" and "=" separate
    // fields, "+" would be read as a space, and "é" is two bytes in UTF-8, %C3%A9.
    auto form = Collect(WebRequest::Form(server.Url("/echo"), {{"name", "a b&c=d"}, {"x", "é+"}}), got);
    WebRequest raw = WebRequest::Raw(server.Url("/echo"), "application/json; charset=utf-8", "{\"k\":1}");
    raw.headers.emplace_back("X-Extra", "yes");
    auto rawTicket = Collect(raw, got);
    RunUntilDone();
    ASSERT_EQ(got.size(), 2u);
    // Both requests are in flight together and may finish in either order. Sorting fixes the order
    // for the checks: "application/j..." comes before "application/x...".
    std::vector<std::string> bodies{got[0].body, got[1].body};
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies[0], "application/json; charset=utf-8|yes|{\"k\":1}");
    // Nothing stands between the two bars because the form request carries no X-Extra header. The
    // space is written as %20, not as "+".
    EXPECT_EQ(bodies[1], "application/x-www-form-urlencoded||name=a%20b%26c%3Dd&x=%C3%A9%2B");
}

TEST_F(WebRequestsTest, ATextPutInAPathSegmentStaysOneSegmentWhateverItHolds) {
    // Unencoded, ".." would take the address one folder up, "/" add a folder, "?" and "#" end the path.
    const std::vector<std::string> texts = {"..", ".", "a/b", "../../x", "%41", "a?b=1", "a#b", "x y", "é", "-_~", ""};
    // Sized once, up front: each callback holds a reference to its own inner vector, and growing
    // the outer one later would move them.
    std::vector<std::vector<WebResponse>> got(texts.size());
    std::vector<WebTicket> tickets;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string segment = UrlPathSegment(texts[i]);
        // The dot is missing from this set although addresses may hold one, so a text such as ".."
        // has to come out escaped. The percent sign is there for the escapes themselves.
        EXPECT_EQ(segment.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_~%"),
                  std::string::npos)
            << segment;
        tickets.push_back(Collect(WebRequest::Download(server.Url("/seg/" + segment + "/end")), got[i]));
    }
    RunUntilDone();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        ASSERT_EQ(got[i].size(), 1u);
        EXPECT_TRUE(got[i][0].Ok()) << got[i][0].error;
        // Shows that the text is decoded exactly once on its way: "%41" must come back as those
        // three characters and not as "A".
        EXPECT_EQ(got[i][0].body, texts[i]) << "the server reads back the very text";
    }
}

TEST_F(WebRequestsTest, EveryFailureEndsInExactlyOneErrorAndTheFramesGoOn) {
    // One way to fail. errorHas is looked for as a part of the error text, so the wording around
    // it may vary; status is 0 where no HTTP answer arrived.
    struct Case {
        std::string what;
        WebRequest request;
        std::string errorHas;
        long status;
    };
    WebRequest never = WebRequest::Download(server.Url("/never"));
    never.totalTimeoutMs = 200;
    WebRequest big = WebRequest::Download(server.Url("/big"));
    // The route sends 64 KiB, well over this limit. The status is still 200, because the status
    // line arrives before the body is cut off.
    big.maxResponseBytes = 1024;
    const std::vector<Case> cases = {
        {"an error status keeps its body", WebRequest::Download(server.Url("/broken")), "HTTP 500", 500},
        {"no answer", never, "Timeout was reached", 0},
        {"too large", big, "larger than 1024", 200},
        {"nobody listens", WebRequest::Download("http://127.0.0.1:1/"), "", 0},
        {"a local file", WebRequest::Download("file:///etc/passwd"), "", 0},
        {"not an address", WebRequest::Download("::::"), "", 0},
    };
    std::vector<std::vector<WebResponse>> got(cases.size());
    std::vector<WebTicket> tickets;
    // All the requests are in flight at once, so one that fails early must not disturb those still
    // waiting.
    for (std::size_t i = 0; i < cases.size(); ++i) tickets.push_back(Collect(cases[i].request, got[i]));
    const int frames = RunUntilDone();
    // The hanging request alone takes 200 ms at about a millisecond a frame, so the count would
    // stay this low only if Frame waited for the network.
    EXPECT_GT(frames, 3) << "the frames ran while the requests waited";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_EQ(got[i].size(), 1u);
        EXPECT_FALSE(got[i][0].Ok());
        EXPECT_NE(got[i][0].error.find(cases[i].errorHas), std::string::npos) << got[i][0].error;
        EXPECT_EQ(got[i][0].status, cases[i].status);
    }
    EXPECT_EQ(got[0][0].body, "{\"code\":500}");
    EXPECT_TRUE(got[2][0].body.empty()) << "a cut-off answer is not handed on";
    EXPECT_TRUE(got[4][0].body.empty());
}

TEST_F(WebRequestsTest, ACancelledOrDroppedTicketNeverCallsBack) {
    std::vector<WebResponse> got;
    { auto dropped = Collect(WebRequest::Download(server.Url("/slow")), got); }
    // By now the first ticket has left its scope, which cancels its request just as Cancel does
    // for this one.
    auto cancelled = Collect(WebRequest::Download(server.Url("/hello")), got);
    cancelled.Cancel();
    EXPECT_EQ(web().InFlight(), 0u);
    // A fixed number of frames, as RunUntilDone would return at once with nothing in flight.
    for (int i = 0; i < 50; ++i) {
        engine.Frame(1.0f / 60);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(got.empty());
}

TEST_F(WebRequestsTest, ACompletionMayStartAnotherRequestAndDropItsOwnTicket) {
    std::vector<WebResponse> got;
    // Kept outside the callback: a ticket local to it would be destroyed on return and take the
    // second request with it.
    std::optional<WebTicket> second;
    std::optional<WebTicket> first;
    first = web().Send(WebRequest::Download(server.Url("/hello")), [&](const WebResponse&) {
        // Destroys the ticket of the very request whose callback is running, so the service must
        // not depend on that ticket once the callback has begun.
        first.reset();
        second = Collect(WebRequest::Download(server.Url("/hello")), got);
    });
    RunUntilDone();
    // The first callback stores nothing, so the one entry is the second request's answer.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].body, "hi");
}

TEST_F(WebRequestsTest, ATicketOutlivingItsEngineIsHarmless) {
    WebTicket survivor;
    {
        // This engine ends with the block while the request is still held by the server. The
        // ticket outside must then report that nothing is pending and accept a Cancel without
        // reaching for the service that is gone.
        Engine other;
        survivor = other.Service<WebRequests>().Send(WebRequest::Download(server.Url("/slow")), [](const WebResponse&) {
            ADD_FAILURE() << "no completion after the engine is gone";
        });
    }
    EXPECT_FALSE(survivor.Pending());
    survivor.Cancel();
}

}  // namespace
}  // namespace engine::test
