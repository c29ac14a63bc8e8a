/*
 * Checks that game events reach a file of JSON lines and, when a collector address is set, an HTTP
 * collector. The fixture gives each test its own data folder; WriteSettings fills it before an
 * Engine is built on it, and the file is read back afterwards. TinyCollector answers real posts on
 * a thread of its own, while ClosedPort supplies an address where connecting fails. The last test
 * builds EventCollector directly and moves its posts along by running frames instead of leaving
 * them to a worker thread.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/config/GameSettings.h"
#include "game/sdk/AttributionUtil.h"
#include "game/sdk/events/EventCollector.h"
#include "game/sdk/events/EventLog.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A collector on 127.0.0.1 that answers every post with 200 and keeps its body.
class TinyCollector {
public:
    // Binds to port 0, so the system picks a free one and getsockname reads it back. The socket
    // listens before the thread starts, so a post that arrives early waits in the queue of up to
    // 16. On failure the test is marked as failed, the port stays 0 and no thread is started.
    TinyCollector() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 16) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            ADD_FAILURE() << "cannot listen on 127.0.0.1";
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // The thread is joined before the socket is closed, because Serve still polls and accepts on
    // it. Serve looks at stop_ at least every 50 ms while idle, so the join is short.
    ~TinyCollector() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }

    int Port() const { return port_; }
    std::size_t Count() {
        std::lock_guard lock(mutex_);
        return bodies_.size();
    }
    // Waits (a generous while at most) until `count` posts have arrived.
    std::vector<std::string> WaitFor(std::size_t count) {
        // Returns a copy made under the lock. After 20 s it returns whatever has arrived, perhaps
        // fewer than count, so callers check the size or the contents.
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, std::chrono::seconds(20), [&] { return bodies_.size() >= count; });
        return bodies_;
    }

private:
    // Takes one connection at a time and closes it after the answer. The 200 is written before the
    // body is stored, so a sender can know that its post was delivered slightly before it shows in
    // bodies_; a test should go through WaitFor even after delivery has been reported.
    void Serve() {
        while (!stop_) {
            pollfd waiting{fd_, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            std::string request = ReadRequest(client);
            const char* answer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            (void)!::write(client, answer, std::strlen(answer));
            ::close(client);
            // The lock covers just the list. Holding it during the socket work would block a
            // waiting test for as long as a slow client takes.
            std::lock_guard lock(mutex_);
            bodies_.push_back(std::move(request));
            arrived_.notify_all();
        }
    }
    // The body of one request, by its Content-Length.
    static std::string ReadRequest(int client) {
        // One read may bring part of a request, so data grows until it holds the header, the 4
        // bytes of the blank line and the body: with headerEnd at 100 and a length of 12, that is
        // 116 bytes. A closed connection or 5 s of silence ends the loop early, and the caller
        // gets what there is, or an empty string if the header was never complete.
        std::string data;
        char buffer[4096];
        std::size_t headerEnd = std::string::npos;
        std::size_t length = 0;
        for (;;) {
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 5000) <= 0) break;
            const ssize_t got = ::read(client, buffer, sizeof buffer);
            if (got <= 0) break;
            data.append(buffer, static_cast<std::size_t>(got));
            // Searches the whole of data and not just the new bytes, so a blank line split between
            // two reads is still found.
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                std::smatch match;
                static const std::regex kLength("Content-Length: *([0-9]+)", std::regex::icase);
                // A named string, because the match refers into it and could not outlive a
                // temporary. With no Content-Length the length stays 0 and the body is empty.
                const std::string head = data.substr(0, headerEnd);
                if (std::regex_search(head, match, kLength)) length = std::stoul(match[1]);
            }
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + length) break;
        }
        return headerEnd == std::string::npos ? std::string() : data.substr(headerEnd + 4, length);
    }

    // Stays -1 if no socket could be made, which the destructor checks before closing.
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    // Guards bodies_, which the serving thread fills and the test thread reads; arrived_ is
    // signalled after each addition.
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::string> bodies_;
    std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort() {
    // Has the system choose a port, notes its number and closes the socket without ever listening,
    // so a connection to that number is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Gives each test an empty data folder and helpers to write its settings and read its event file.
class EventLogFile : public ::testing::Test {
protected:
    // A distinctive text, so finding it in the event file or the log can only mean that the key
    // was written there.
    static constexpr const char* kDevKey = "Zq4OkzutmLniMmn2683ykx";

    // The process id and the test's name make the folder unique, so tests run in parallel
    // processes do not share one. It is emptied first, in case an earlier run with the same id
    // left something behind.
    EventLogFile()
        : dir(fs::temp_directory_path() / ("tarnwick_events_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~EventLogFile() override { fs::remove_all(dir); }

    // Must be called before the Engine is built on this folder. An empty address means that events
    // go to the file alone. The stream is a temporary, so the file is complete and closed when the
    // statement ends.
    void WriteSettings(const std::string& collectorUrl) {
        GameSettings settings;
        settings.attribution.devKey = kDevKey;
        settings.attribution.collectorUrl = collectorUrl;
        std::ofstream(dir / GameSettings::FILE_NAME) << settings.ToJson();
    }
    engine::EngineConfig Config() const {
        engine::EngineConfig config;
        config.dataDir = dir;
        return config;
    }
    // A file that does not exist yet reads as empty text.
    std::string FileText() const {
        std::ifstream in(dir / EventLog::FILE_NAME);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Makes four events, each for two services, so eight lines. The frames in the middle matter:
    // app events are held back until a frame has run, so the first two reach that service after
    // both attribution lines, while the ad events that follow go to both in turn.
    static void PlayABit(engine::Engine& engine) {
        AttributionUtil& util = *AttributionUtil::Instance(engine);
        util.StartGameEvent();
        util.AddLevelEvent(2);
        for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
        util.StartAdEvent("chaping_guo_guan_cha_ping");
        util.WatchedAdEvent();
    }

    fs::path dir;
};

TEST_F(EventLogFile, EveryEventIsOneJsonLineInTheDataFolderAndTheKeyIsNeverWritten) {
    WriteSettings("");
    std::vector<std::string> logLines;
    // Set up before the engine, so that what it logs while starting and shutting down is searched
    // for the key too.
    engine::ScopedLogSink sink([&](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    {
        // The engine lives in its own block, so it is shut down before the file is read.
        engine::Engine engine(Config());
        PlayABit(engine);
        EXPECT_TRUE(engine.Service<EventLog>().Lines().empty());  // they went to the file
    }
    const std::string text = FileText();
    EXPECT_EQ(text.find(kDevKey), std::string::npos);
    for (const std::string& line : logLines) EXPECT_EQ(line.find(kDevKey), std::string::npos) << line;

    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> seen;
    const std::regex isoLocal(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)");
    while (std::getline(lines, line)) {
        // Parsing without exceptions turns a broken line into a value that is not an object, so
        // the next check can fail with the line's text.
        const json event = json::parse(line, nullptr, false);
        ASSERT_TRUE(event.is_object()) << line;
        EXPECT_TRUE(std::regex_match(event.value("time", ""), isoLocal)) << line;
        EXPECT_TRUE(event.at("parameters").is_object());
        const std::string service = event.at("service");
        // Holds in both directions: app events must carry valueToSum and attribution events must
        // not.
        EXPECT_EQ(event.contains("valueToSum"), service == "app-events") << line;
        seen.push_back(service + " " + event.at("name").get<std::string>());
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  "attribution qi_dong_you_xi", "attribution tong_guan_Level 2", "app-events qi_dong_you_xi",
                  "app-events tong_guan_Level 2", "attribution chaping_guo_guan_cha_ping_kai_shi",
                  "app-events chaping_guo_guan_cha_ping_kai_shi", "attribution chaping_guo_guan_cha_ping_cheng_gong",
                  "app-events chaping_guo_guan_cha_ping_cheng_gong"}));
}

// Twelve lines of at least 37 bytes come to more than 400, so a limit of 200 bytes is passed and
// the log has to move aside.
TEST_F(EventLogFile, ABigLogMovesAsideAndStartsAnew) {
    WriteSettings("");
    engine::Engine engine(Config());
    EventLog& log = engine.Service<EventLog>();
    log.SetRotateBytes(200);
    for (int i = 0; i < 12; ++i) log.Append({{"service", "attribution"}, {"name", "e" + std::to_string(i)}});
    // concat adds ".1" to the full file name, keeping its extension.
    const auto older = fs::path(log.File()).concat(".1");
    ASSERT_TRUE(fs::exists(older));
    EXPECT_LT(fs::file_size(log.File()), 200u + 120u);  // at most one line past the limit
    EXPECT_LT(fs::file_size(older), 200u + 120u);
    // The newest event is always in the current file.
    EXPECT_NE(FileText().find("\"e11\""), std::string::npos);
}

// The log cannot be renamed onto a folder, so it stays in place and goes on to twice the limit,
// 400 bytes, plus at most one line. Forty lines would otherwise come to over 1,400 bytes.
TEST_F(EventLogFile, ALogThatCannotMoveAsideStopsGrowingAtTwiceItsSize) {
    WriteSettings("");
    engine::Engine engine(Config());
    EventLog& log = engine.Service<EventLog>();
    log.SetRotateBytes(200);
    fs::create_directories(fs::path(log.File()).concat(".1"));  // a folder where the older log goes
    std::vector<std::string> warnings;
    engine::ScopedLogSink sink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    for (int i = 0; i < 40; ++i) log.Append({{"service", "attribution"}, {"name", "e" + std::to_string(i)}});
    EXPECT_LT(fs::file_size(log.File()), 2 * 200u + 120u);
    // The move keeps failing on later events, but the player's log must not fill with the same
    // warning.
    ASSERT_EQ(warnings.size(), 1u) << "said once";
    EXPECT_NE(warnings[0].find("cannot move"), std::string::npos) << warnings[0];
}

// The post must arrive without a single frame being run, so it does not depend on the main loop.
TEST_F(EventLogFile, ACollectorReceivesEachEventAsPostedJson) {
    // Declared before the engine, so it is still answering while the engine shuts down.
    TinyCollector collector;
    WriteSettings("http://127.0.0.1:" + std::to_string(collector.Port()) + "/events");
    std::vector<std::string> warnings;
    engine::ScopedLogSink sink([&](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Info) warnings.emplace_back(line);
    });
    {
        engine::Engine engine(Config());
        AttributionUtil::Instance(engine)->AddLevelEvent(7);
        const std::vector<std::string> bodies = collector.WaitFor(1);
        ASSERT_EQ(bodies.size(), 1u);
        const json posted = json::parse(bodies[0], nullptr, false);
        EXPECT_EQ(posted.value("service", ""), "attribution");
        EXPECT_EQ(posted.value("name", ""), "tong_guan_Level 7");
        EXPECT_EQ(posted.at("parameters"), json({{"af_level_achieved", "7"}}));
        // Also proves that the file holds one line and no more.
        EXPECT_EQ(bodies[0] + "\n", FileText());  // the same line as the file's
    }
    EXPECT_EQ(collector.WaitFor(1).size(), 1u);  // the app event was never initialised: no frame ran
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// Sixteen events are posted to an address that refuses them. They must all still reach the file,
// two plays of four events for two services, with one warning for the lot.
TEST_F(EventLogFile, AnUnreachableCollectorWarnsOnceAndChangesNothingElse) {
    WriteSettings("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/events");
    std::vector<std::string> warnings;
    engine::ScopedLogSink sink([&](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Info) warnings.emplace_back(line);
    });
    {
        // The engine is gone before the counts are taken, so trouble reported during shutdown is
        // included.
        engine::Engine engine(Config());
        PlayABit(engine);
        PlayABit(engine);
    }
    std::istringstream lines(FileText());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) ++count;
    EXPECT_EQ(count, 16);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("collector"), std::string::npos);
    EXPECT_EQ(warnings[0].find(kDevKey), std::string::npos);
}

// Where no worker thread can start (the browser build), the posts go through
// the engine's web requests, answered as frames run.
TEST_F(EventLogFile, WithoutAWorkerThreadThePostsGoOutOnTheMainLoop) {
    using Transport = EventCollector::Transport;
    // No address in the settings, so the engine's own log posts nothing and the requests seen in
    // web come from the collectors built here.
    WriteSettings("");
    engine::Engine engine(Config());
    auto& web = engine.Service<engine::WebRequests>();
    // Runs frames until done holds or 20 s of real time pass. It does not fail by itself, so each
    // wait needs a check after it or a later one that depends on it. The short sleep gives the
    // network time to answer between frames.
    auto framesUntil = [&](auto done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            engine.Frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };

    TinyCollector collector;
    EventCollector posts("http://127.0.0.1:" + std::to_string(collector.Port()) + "/events", web, Transport::MainLoop);
    ASSERT_EQ(posts.Using(), Transport::MainLoop);
    // More than go out at once: the rest wait for a place.
    std::vector<std::string> sent;
    // Ten different bodies, so a lost or doubled post shows up in the comparison.
    for (int i = 0; i < 10; ++i) sent.push_back(json({{"n", i}}).dump());
    for (const std::string& body : sent) posts.Post(body);
    // Checked before a frame has run, when the number of waiting posts is at its highest.
    EXPECT_LE(web.InFlight(), EventCollector::MAIN_LOOP_IN_FLIGHT);
    framesUntil([&] { return posts.Delivered() == sent.size(); });
    EXPECT_EQ(posts.Delivered(), sent.size());
    std::vector<std::string> got = collector.WaitFor(sent.size());
    // Several requests are under way together, so the order of arrival is not part of the test;
    // both lists are sorted before they are compared.
    std::sort(got.begin(), got.end());
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(got, sent);
    EXPECT_EQ(posts.TakeTrouble(), std::nullopt);

    EventCollector lost("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/events", web, Transport::MainLoop);
    for (int i = 0; i < 6; ++i) lost.Post("{}");
    std::optional<std::string> trouble;
    // Taking the trouble also clears it, so the message is stored within the condition; asking
    // again after the wait would find nothing.
    framesUntil([&] { return (trouble = lost.TakeTrouble()).has_value(); });
    EXPECT_TRUE(trouble.has_value()) << "a collector that cannot be reached is reported";
    // Lets the remaining posts fail as well, to show that these later failures do not raise a
    // second report.
    framesUntil([&] { return web.InFlight() == 0; });
    EXPECT_EQ(lost.TakeTrouble(), std::nullopt) << "and only once until it answers again";
    EXPECT_EQ(lost.Delivered(), 0u);
}

}  // namespace
}  // namespace game
