// Fills a store with seeded players, in large transactions, straight through the store (not
// over HTTP): a million uploads over HTTP would measure the seeding, not the server. PostgreSQL
// is filled in bulk by SQL instead, with the same spread of values: every new player's upload
// takes the row locks of the coarse rank buckets, so a million of them one by one take hours.
//   leaderboard_seed --db URL --players N [--first K] [--threads T] [--board harrowend]
#include <libpq-fe.h>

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

namespace {

bool Exec(PGconn* connection, const std::string& sql) {
    PGresult* result = PQexec(connection, sql.c_str());
    bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    if (!ok) std::fprintf(stderr, "leaderboard_seed: %s", PQerrorMessage(connection));
    PQclear(result);
    return ok;
}

// The tables exist already (the store made them); this fills players and their bucket counts.
int SeedPostgres(const std::string& url, const std::string& board, long long first, long long players) {
    PGconn* connection = PQconnectdb(url.c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        std::fprintf(stderr, "leaderboard_seed: %s", PQerrorMessage(connection));
        return 1;
    }
    auto start = std::chrono::steady_clock::now();
    std::string b = "'" + board + "'";  // a name from our own command line
    std::string insert =
        "INSERT INTO players (board, level, auth, record, k1, k2, k3) "
        "SELECT " +
        b +
        ", 1, u, '{\"uId\":\"' || u || '\",\"score\":' || s || "
        "',\"name\":\"Player_' || (100000 + i % 900000) || '\",\"icon\":\"icon\",\"rank\":0,\"money\":35,"
        "\"moneyUnit\":0,\"fbId\":\"\",\"fbName\":\"\",\"stageScores\":{}}', s, r, p FROM ("
        "SELECT i, 'seed-' || i || '3' AS u, floor(-2000 * ln(1 - random()))::int AS s, "
        "floor(random() * 20)::int AS r, floor(random() * 5000)::int AS p "
        "FROM generate_series(" +
        std::to_string(first) + ", " + std::to_string(first + players - 1) +
        ") AS i) AS g "
        "ON CONFLICT (board, level, auth) DO NOTHING";
    std::string counts = "TRUNCATE key_counts; INSERT INTO key_counts (board, level, key_no, tier, bucket, n) ";
    for (int key = 1; key <= 3; ++key) {
        std::string column = "k" + std::to_string(key);
        if (key > 1) counts += " UNION ALL ";
        counts += "SELECT board, level, " + std::to_string(key) + ", t, (" + column +
                  "::bigint + 2147483648) >> (24 - 8 * t), count(*) FROM players, generate_series(0, 3) AS t "
                  "WHERE " +
                  column + " IS NOT NULL GROUP BY board, level, t, 5";
    }
    bool ok = Exec(connection, "BEGIN") && Exec(connection, insert) && Exec(connection, counts) &&
              Exec(connection, "COMMIT") && Exec(connection, "VACUUM ANALYZE");
    PQfinish(connection);
    if (!ok) return 1;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("seeded %lld players into PostgreSQL in bulk in %.1f s\n", players, seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string db, board = "harrowend";
    long long players = 1000000, first = 0;
    int threads = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i], value = argv[i + 1];
        if (name == "--db")
            db = value;
        else if (name == "--players")
            players = std::atoll(value.c_str());
        else if (name == "--first")
            first = std::atoll(value.c_str());
        else if (name == "--threads")
            threads = std::atoi(value.c_str());
        else if (name == "--board")
            board = value;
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
    if (db.starts_with("postgres")) return SeedPostgres(db, board, first, players);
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
                    uploads.push_back({board,
                                       1,
                                       auth,
                                       bench::SeededRecord(auth, i, score),
                                       {{1, score, server::SortType::HigherIsBetter},
                                        {2, rank, server::SortType::HigherIsBetter},
                                        {3, points, server::SortType::HigherIsBetter}},
                                       {}});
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
