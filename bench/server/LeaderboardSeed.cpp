// Fills a store with seeded players, in large transactions, straight through the store (not
// over HTTP): a million uploads over HTTP would measure the seeding, not the server.
//   leaderboard_seed --db URL --players N [--first K] [--threads T] [--board harrowend]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BenchProtocol.h"
#include "store/OpenStore.h"

int main(int argc, char** argv) {
    std::string db, board = "harrowend";
    long long players = 1000000, first = 0;
    int threads = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i], value = argv[i + 1];
        if (name == "--db") db = value;
        else if (name == "--players") players = std::atoll(value.c_str());
        else if (name == "--first") first = std::atoll(value.c_str());
        else if (name == "--threads") threads = std::atoi(value.c_str());
        else if (name == "--board") board = value;
        else {
            std::fprintf(stderr, "leaderboard_seed: unknown option %s\n", name.c_str());
            return 2;
        }
    }
    if (db.empty() || players <= 0 || threads <= 0) {
        std::fprintf(stderr, "usage: leaderboard_seed --db URL --players N [--first K] [--threads T]\n");
        return 2;
    }
    auto choice = server::OpenStore(db, "", threads);
    constexpr long long BATCH = 5000;
    std::atomic<long long> nextBatch = 0, written = 0;
    auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (;;) {
                long long from = first + BATCH * nextBatch++;
                if (from >= first + players) return;
                long long to = std::min(from + BATCH, first + players);
                std::vector<server::ScoreUpload> uploads;
                for (long long i = from; i < to; ++i) {
                    std::mt19937 random(static_cast<std::uint32_t>(i));
                    // Scores spread like a game's: many low, a long tail of high ones.
                    int score = static_cast<int>(std::exponential_distribution<double>(1.0 / 2000)(random));
                    int rank = static_cast<int>(random() % 20);
                    int points = static_cast<int>(random() % 5000);
                    std::string auth = bench::SeededAuth(i);
                    uploads.push_back({board, 1, auth, bench::SeededRecord(auth, i, score),
                                       {{1, score, server::SortType::HigherIsBetter},
                                        {2, rank, server::SortType::HigherIsBetter},
                                        {3, points, server::SortType::HigherIsBetter}}});
                }
                choice.store->UploadMany(uploads);
                long long total = written += static_cast<long long>(uploads.size());
                if (total % 100000 < BATCH) std::fprintf(stderr, "seeded %lld players\n", total);
            }
        });
    }
    for (auto& w : workers) w.join();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("seeded %lld players into %s in %.1f s\n", written.load(), choice.description.c_str(), seconds);
    return 0;
}
