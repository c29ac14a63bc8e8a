// Load generator: many keep-alive connections, each sending correctly signed requests as the
// game does, for a fixed time; prints requests per second and latency percentiles. Attackers
// may be held open meanwhile: idle connections, slowloris heads that never end (a line a
// second) and endless headers (as fast as they go), each reopened as soon as the server lets it
// go, from many loopback addresses (100 to an address), so the honest figures are taken while
// they are all there.
// Modes: get (the game's top 20), upload, mix (90/10), around (a top 20 with the 5 rows on either
// side of the caller), page (20 rows from a random place of the board).
//   leaderboard_load --port P --salt-file F [--mode get|upload|mix|around|page] [--connections C]
//                    [--seconds S] [--players N] [--label TEXT]
//                    [--idle N] [--slowloris N] [--endless N]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "AttackConnections.h"
#include "BenchProtocol.h"

namespace {

struct Settings {
    int port = 0;
    std::string salt;
    std::string mode = "mix";
    int connections = 64;
    double seconds = 10;
    long long players = 1000000;
    std::string label;
    int idle = 0, slowloris = 0, endless = 0;
};

// Each connection adds its own figures once, under the mutex, when it ends. Main reads them
// without the lock, after joining every thread.
struct Totals {
    std::mutex mutex;
    std::vector<std::uint32_t> micros;
    std::vector<std::uint32_t> uploadMicros;  // the uploads' share of micros, for the mix
    // Key 0 counts requests that got no HTTP answer at all, such as a failed connection or a
    // timeout.
    std::map<int, long long> statuses;
};

std::string GetBody(const Settings& s, long long player, std::int64_t timestamp, std::uint64_t draw) {
    std::string auth = bench::SeededAuth(player);
    std::vector<std::pair<std::string, std::string>> fields = {
        {"levels", "1"}, {"count", "20"}, {"keyIntType1", "1"}, {"keyIntType2", "1"}, {"keyIntType3", "1"}};
    if (s.mode == "around") fields.push_back({"around", "5"});
    if (s.mode == "page") fields.push_back({"from", std::to_string(1 + draw % static_cast<std::uint64_t>(s.players))});
    return bench::SignedForm(s.salt, "harrowend", "get", fields, auth, bench::SeededRecord(auth, player, 0), timestamp);
}

std::string UploadBody(const Settings& s, long long player, int score, std::int64_t timestamp) {
    std::string auth = bench::SeededAuth(player);
    std::string record = bench::SeededRecord(auth, player, score);
    return bench::SignedForm(s.salt, "harrowend", "post",
                             {{"levels", "1"},
                              {"userInfo", record},
                              {"keyInt1", std::to_string(score)},
                              {"keyIntType1", "1"},
                              {"keyInt2", "3"},
                              {"keyIntType2", "1"},
                              {"keyInt3", "400"},
                              {"keyIntType3", "1"}},
                             auth, record, timestamp);
}

void Connection(const Settings& s, int index, std::chrono::steady_clock::time_point end, Totals& totals) {
    httplib::Client client("127.0.0.1", s.port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(10);
    std::mt19937_64 random(static_cast<std::uint64_t>(index) * 7919 + 1);
    std::vector<std::uint32_t> micros, uploadMicros;
    std::map<int, long long> statuses;
    std::int64_t lastTimestamp = 0;
    while (std::chrono::steady_clock::now() < end) {
        // Distinct timestamps per connection keep two requests from ever signing alike.
        std::int64_t timestamp = std::max(bench::NowMs(), lastTimestamp + 1);
        lastTimestamp = timestamp;
        long long player = static_cast<long long>(random() % static_cast<std::uint64_t>(s.players));
        bool upload = s.mode == "upload" || (s.mode == "mix" && random() % 10 == 0);
        std::string path = upload ? "/v1/harrowend/post" : "/v1/harrowend/get";
        std::string body = upload ? UploadBody(s, player, static_cast<int>(random() % 20000), timestamp)
                                  : GetBody(s, player, timestamp, random());
        auto start = std::chrono::steady_clock::now();
        auto result = client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
        auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        micros.push_back(static_cast<std::uint32_t>(took.count()));
        if (upload) uploadMicros.push_back(static_cast<std::uint32_t>(took.count()));
        ++statuses[result ? result->status : 0];
    }
    std::lock_guard lock(totals.mutex);
    totals.micros.insert(totals.micros.end(), micros.begin(), micros.end());
    totals.uploadMicros.insert(totals.uploadMicros.end(), uploadMicros.begin(), uploadMicros.end());
    for (const auto& [status, count] : statuses) totals.statuses[status] += count;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i], value = argv[i + 1];
        if (name == "--port")
            s.port = std::atoi(value.c_str());
        else if (name == "--salt-file")
            s.salt = bench::ReadSalt(value);
        else if (name == "--mode")
            s.mode = value;
        else if (name == "--connections")
            s.connections = std::atoi(value.c_str());
        else if (name == "--seconds")
            s.seconds = std::atof(value.c_str());
        else if (name == "--players")
            s.players = std::atoll(value.c_str());
        else if (name == "--label")
            s.label = value;
        else if (name == "--idle")
            s.idle = std::atoi(value.c_str());
        else if (name == "--slowloris")
            s.slowloris = std::atoi(value.c_str());
        else if (name == "--endless")
            s.endless = std::atoi(value.c_str());
        else {
            std::fprintf(stderr, "leaderboard_load: unknown option %s\n", name.c_str());
            return 2;
        }
    }
    const std::vector<std::string> modes = {"get", "upload", "mix", "around", "page"};
    if (s.port <= 0 || s.salt.empty() || std::find(modes.begin(), modes.end(), s.mode) == modes.end()) {
        std::fprintf(stderr,
                     "usage: leaderboard_load --port P --salt-file F [--mode get|upload|mix|around|page] ...\n");
        return 2;
    }
    bench::AttackConnections attackers(s.port, s.idle, s.slowloris, s.endless);
    attackers.WaitUntilOpen(std::chrono::seconds(10));
    Totals totals;
    auto start = std::chrono::steady_clock::now();
    auto end = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(s.seconds));
    std::vector<std::thread> connections;
    for (int c = 0; c < s.connections; ++c)
        connections.emplace_back(Connection, std::cref(s), c, end, std::ref(totals));
    for (auto& c : connections) c.join();
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto& micros = totals.micros;
    std::sort(micros.begin(), micros.end());
    std::sort(totals.uploadMicros.begin(), totals.uploadMicros.end());
    auto percentileOf = [](const std::vector<std::uint32_t>& sorted, double p) {
        return sorted.empty()
                   ? 0.0
                   : sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * sorted.size()))] / 1000.0;
    };
    auto percentile = [&](double p) { return percentileOf(micros, p); };
    std::string statuses;
    for (const auto& [status, count] : totals.statuses)
        statuses += " " + std::to_string(status) + ":" + std::to_string(count);
    // In the mix, where the p99 comes from: the uploads' own p50 and p99.
    std::string uploads;
    if (s.mode == "mix") {
        char text[96];
        std::snprintf(text, sizeof text, " upload_p50=%.2fms upload_p99=%.2fms",
                      percentileOf(totals.uploadMicros, 0.50), percentileOf(totals.uploadMicros, 0.99));
        uploads = text;
    }
    std::string attack;
    if (s.idle + s.slowloris + s.endless > 0) attack = " " + attackers.Summary();
    std::printf("%s mode=%s connections=%d requests=%zu rate=%.0f/s p50=%.2fms p99=%.2fms max=%.2fms%s statuses:%s%s\n",
                s.label.c_str(), s.mode.c_str(), s.connections, micros.size(), micros.size() / elapsed,
                percentile(0.50), percentile(0.99), micros.empty() ? 0.0 : micros.back() / 1000.0, uploads.c_str(),
                statuses.c_str(), attack.c_str());
    return 0;
}
