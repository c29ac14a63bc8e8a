// What the listeners hold to against hostile clients, each limit at its edge, on both stores.
// Outcomes only: who is answered, with what, and who is closed; never how fast.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ServerFixture.h"
#include "tests/support/RawConnection.h"

namespace server_test {
namespace {

using test_support::RawConnection;
using namespace std::chrono_literals;

class ListenerLimitsTest : public ServerFixture {};

std::string StatusOf(const std::string& answer) {
    return answer.substr(0, answer.find("\r\n"));
}

// A GET of /healthz whose request line and headers come to exactly `total` bytes, padded in a
// header or in the target's query.
std::string HeadOfSize(std::size_t total, bool padTheTarget) {
    const std::string start = "GET /healthz", version = " HTTP/1.1\r\nHost: x\r\n";
    const std::string padHeader = "X-Pad: ", end = "\r\n";
    if (padTheTarget) {
        std::size_t pad = total - start.size() - version.size() - end.size() - 3;
        return start + "?p=" + std::string(pad, 'a') + version + end;
    }
    std::size_t pad = total - start.size() - version.size() - padHeader.size() - 2 * end.size();
    return start + version + padHeader + std::string(pad, 'a') + end + end;
}

TEST_P(ListenerLimitsTest, TheRequestLineAndHeadersTogetherAreHeldTo16KiB) {
    struct Case {
        std::size_t size;
        bool padTheTarget;
        std::string status;
    };
    for (const Case& c : std::vector<Case>{{16384, false, "HTTP/1.1 200 OK"},
                                           {16385, false, "HTTP/1.1 431 Request Header Fields Too Large"},
                                           {16384, true, "HTTP/1.1 200 OK"},
                                           {16385, true, "HTTP/1.1 431 Request Header Fields Too Large"},
                                           {200000, false, "HTTP/1.1 431 Request Header Fields Too Large"}}) {
        SCOPED_TRACE(std::to_string(c.size) + (c.padTheTarget ? " in the target" : " in a header"));
        RawConnection connection(Server().FormPort());
        ASSERT_TRUE(connection.Open());
        std::string head = HeadOfSize(c.size, c.padTheTarget);
        ASSERT_EQ(head.size(), c.size);
        connection.Send(head);
        EXPECT_EQ(StatusOf(connection.ReceiveAnswers(1)), c.status);
        if (c.status.find("431") != std::string::npos) {
            EXPECT_NE(connection.Received().find("request head too large"), std::string::npos);
            EXPECT_TRUE(connection.ClosedByPeer(2s));
        }
    }
}

std::string Chunked(std::size_t bytes) {
    std::string body;
    std::string data(bytes, 'a');
    for (std::size_t at = 0; at < data.size(); at += 1000) {
        std::string piece = data.substr(at, 1000);
        char size[16];
        std::snprintf(size, sizeof size, "%zx", piece.size());
        body += std::string(size) + "\r\n" + piece + "\r\n";
    }
    return body + "0\r\n\r\n";
}

TEST_P(ListenerLimitsTest, AChunkedBodyIsHeldToTheSameLimitAsAnyOther) {
    for (auto [bytes, tooLarge] : std::vector<std::pair<std::size_t, bool>>{{16384, false}, {16385, true}}) {
        SCOPED_TRACE(bytes);
        RawConnection connection(Server().FormPort());
        connection.Send("POST /v1/harrowend/get HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" +
                        Chunked(bytes));
        std::string status = StatusOf(connection.ReceiveAnswers(1));
        if (tooLarge) {
            EXPECT_EQ(status, "HTTP/1.1 413 Payload Too Large");
        } else {
            EXPECT_NE(status.find("HTTP/1.1 4"), std::string::npos) << status;  // read, then refused for its form
            EXPECT_EQ(status.find("413"), std::string::npos) << status;
        }
    }
}

TEST_P(ListenerLimitsTest, AnAmbiguousBodyLengthIsRefusedAndTheConnectionClosed) {
    const std::string start = "POST /v1/harrowend/get HTTP/1.1\r\nHost: x\r\n";
    const std::vector<std::pair<std::string, std::string>> heads = {
        {"repeated length", "Content-Length: 3\r\nContent-Length: 3\r\n"},
        {"conflicting lengths", "Content-Length: 3\r\nContent-Length: 4\r\n"},
        {"listed length", "Content-Length: 3, 3\r\n"},
        {"signed length", "Content-Length: +3\r\n"},
        {"negative length", "Content-Length: -3\r\n"},
        {"length with a space inside", "Content-Length: 3 3\r\n"},
        {"length and chunked", "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n"},
        {"chunked and length", "Transfer-Encoding: chunked\r\nContent-Length: 3\r\n"},
        {"repeated chunked", "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n"},
        {"listed chunked", "Transfer-Encoding: chunked, chunked\r\n"},
        {"another encoding", "Transfer-Encoding: gzip\r\n"},
        {"an encoding before chunked", "Transfer-Encoding: gzip, chunked\r\n"},
    };
    for (const auto& [what, fields] : heads) {
        SCOPED_TRACE(what);
        RawConnection connection(Server().FormPort());
        connection.Send(start + fields + "\r\na=b");
        std::string answer = connection.ReceiveAnswers(1);
        EXPECT_EQ(StatusOf(answer), "HTTP/1.1 400 Bad Request");
        EXPECT_NE(answer.find(R"("msg":"malformed request")"), std::string::npos) << answer;
        EXPECT_TRUE(connection.ClosedByPeer(2s));
    }
    // The sound forms of the same body are read (and refused for what it says, not for its frame).
    for (const std::string& fields :
         {std::string("Content-Length: 3\r\n"), std::string("Transfer-Encoding: Chunked\r\n")}) {
        RawConnection connection(Server().FormPort());
        connection.Send(start + fields + "\r\n" +
                        (fields.find("Chunked") != std::string::npos ? "3\r\na=b\r\n0\r\n\r\n" : "a=b"));
        EXPECT_EQ(StatusOf(connection.ReceiveAnswers(1)), "HTTP/1.1 401 Unauthorized") << fields;
    }
}

TEST_P(ListenerLimitsTest, PipelinedRequestsAreAllAnsweredInOrder) {
    ASSERT_EQ(Client().Upload("piper", {{1, 5}}).status, 200);
    std::string get =
        FormBody(SignedFields("harrowend", "get", {{"levels", "1"}, {"keyIntType1", "1"}}, "piper", Record("piper")));
    RawConnection connection(Server().FormPort());
    connection.Send(
        "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n"
        "POST /v1/harrowend/get HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: " +
        std::to_string(get.size()) + "\r\n\r\n" + get +
        "POST /v1/nowhere HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n"
        "GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    std::string answers = connection.ReceiveAnswers(4);
    std::size_t health = answers.find("HTTP/1.1 200 OK"), list = answers.find(R"("Auth":"piper")"),
                unknown = answers.find("HTTP/1.1 404 Not Found"), last = answers.rfind("HTTP/1.1 200 OK");
    ASSERT_NE(list, std::string::npos) << answers;
    ASSERT_NE(unknown, std::string::npos) << answers;
    EXPECT_LT(health, list);
    EXPECT_LT(list, unknown);
    EXPECT_LT(unknown, last);
    EXPECT_NE(answers.find("Connection: close", last), std::string::npos);
    EXPECT_TRUE(connection.ClosedByPeer(2s));
}

// Connections that hold the server without ever finishing a request.
struct Attackers {
    std::vector<RawConnection> idle;       // connected, saying nothing
    std::vector<RawConnection> slowloris;  // a head that never ends, a line now and then
    std::vector<RawConnection> endless;    // headers as fast as they go
    std::atomic<bool> stop = false;
    std::thread trickle;

    Attackers(int port, int idleCount, int slowCount, int endlessCount) {
        for (int i = 0; i < idleCount; ++i) idle.emplace_back(port);
        for (int i = 0; i < slowCount; ++i) {
            slowloris.emplace_back(port);
            slowloris.back().Send("POST /v1/harrowend/get HTTP/1.1\r\nHost: x\r\n");
        }
        for (int i = 0; i < endlessCount; ++i) {
            endless.emplace_back(port);
            endless.back().Send("GET /healthz HTTP/1.1\r\n");
        }
        trickle = std::thread([this] {
            for (int round = 0; round < 600 && !stop; ++round) {
                for (RawConnection& c : slowloris) c.Send("X-Slow: 1\r\n");
                for (RawConnection& c : endless) c.Send(std::string(4096, 'X') + ": 1\r\n");
                std::this_thread::sleep_for(50ms);
            }
        });
    }
    ~Attackers() {
        stop = true;
        trickle.join();
    }
    bool AllOpen() {
        for (auto* group : {&idle, &slowloris}) {
            for (RawConnection& c : *group) {
                if (!c.Open() || !c.StillOpen()) return false;
            }
        }
        return true;
    }
};

TEST_P(ListenerLimitsTest, IdleAndSlowClientsDoNotDelayAnHonestRequestAndAreLetGoAtTheirDeadlines) {
    ASSERT_EQ(Client().Upload("honest", {{1, 7}}).status, 200);
    Attackers attackers(Server().FormPort(), 100, 100, 4);
    std::this_thread::sleep_for(200ms);  // every attacker connected and started
    Reply honest = Client().Get("honest", {{1, 1}});
    bool attackersStillThere = attackers.AllOpen();
    EXPECT_EQ(honest.status, 200) << honest.body;
    EXPECT_EQ(RankingOf(honest), 1);
    EXPECT_TRUE(attackersStillThere) << "the honest request was answered only once the attackers were gone";

    // An endless head ends at its 16 KiB; an idle connection after 5 s; a head still unfinished
    // 10 s after its first byte, however steadily it trickles in.
    for (RawConnection& c : attackers.endless) {
        EXPECT_TRUE(c.ClosedByPeer(5s));
        EXPECT_EQ(StatusOf(c.Received()), "HTTP/1.1 431 Request Header Fields Too Large");
    }
    for (RawConnection& c : attackers.idle) EXPECT_TRUE(c.ClosedByPeer(8s));
    for (RawConnection& c : attackers.slowloris) EXPECT_TRUE(c.ClosedByPeer(12s));
}

TEST_P(ListenerLimitsTest, OverACapTheLongestIdleConnectionMakesRoomAndBusyOnesAreNeverPushedOut) {
    StartServer({"--max-connections", "6", "--max-connections-per-peer", "3"});
    const int port = Server().FormPort();
    auto served = [](RawConnection& c) {
        c.Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
        return StatusOf(c.ReceiveAnswers(1, 3s)) == "HTTP/1.1 200 OK";
    };
    // Per peer: three idle from one address; a fourth pushes out the one idle longest.
    std::vector<RawConnection> peerTwo;
    for (int i = 0; i < 3; ++i) {
        peerTwo.emplace_back(port, "127.0.0.2");
        ASSERT_TRUE(served(peerTwo.back()));
    }
    RawConnection fourth(port, "127.0.0.2");
    EXPECT_TRUE(served(fourth));
    EXPECT_TRUE(peerTwo[0].ClosedByPeer(2s));
    EXPECT_TRUE(peerTwo[1].StillOpen());
    EXPECT_TRUE(peerTwo[2].StillOpen());

    // Three mid-request from another address: a fourth from there finds no room and is closed
    // unanswered, and the busy three stay.
    std::vector<RawConnection> peerThree;
    for (int i = 0; i < 3; ++i) {
        peerThree.emplace_back(port, "127.0.0.3");
        peerThree.back().Send("GET /healthz HTTP/1.1\r\n");
    }
    std::this_thread::sleep_for(200ms);
    RawConnection refused(port, "127.0.0.3");
    refused.Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(refused.ClosedByPeer(2s));
    EXPECT_EQ(refused.Received(), "");
    for (RawConnection& c : peerThree) EXPECT_TRUE(c.StillOpen());

    // Overall: six are open (three idle, three busy); a newcomer takes the place of the idle one
    // that has waited longest.
    RawConnection newcomer(port, "127.0.0.4");
    EXPECT_TRUE(served(newcomer));
    EXPECT_TRUE(peerTwo[1].ClosedByPeer(2s));
    EXPECT_TRUE(peerTwo[2].StillOpen());
    EXPECT_TRUE(fourth.StillOpen());
    for (RawConnection& c : peerThree) EXPECT_TRUE(c.StillOpen());
}

TEST_P(ListenerLimitsTest, AStopEndsWhateverTheClientsDo) {
    ASSERT_EQ(Client().Upload("stopper", {{1, 1}}).status, 200);
    Attackers attackers(Server().FormPort(), 50, 50, 2);
    std::this_thread::sleep_for(200ms);
    // Less than an idle connection's 5 s: a server that waited for its clients would still run.
    std::optional<int> code = Server().StopWithin(SIGTERM, 4s);
    ASSERT_TRUE(code.has_value()) << "still running with its clients connected";
    EXPECT_EQ(*code, 0);
    EXPECT_NE(Server().Log().find("tarnwick-server: stopped"), std::string::npos) << Server().Log();
}

INSTANTIATE_TEST_SUITE_P(Stores, ListenerLimitsTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

}  // namespace
}  // namespace server_test
