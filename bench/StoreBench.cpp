#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "engine/storage/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// What one write costs the frame that makes it: a countdown saved every
// frame, spread over a few keys, with background checkpoints running as in play.
void BM_SqliteStorePerFrameWrites(benchmark::State& state) {
    constexpr int kWrites = 100000;
    const std::string keys[] = {"round.countdown", "round.bonus", "hud.combo", "stats.frames"};

    const fs::path dir = fs::temp_directory_path() / ("tarnwick-store-bench-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    std::vector<double> micros(kWrites);
    std::uintmax_t walBytes = 0;

    for (auto _ : state) {
        auto store = engine::SqliteStore::Open(dir / "settings.db");
        for (int i = 0; i < kWrites; ++i) {
            const auto start = std::chrono::steady_clock::now();
            store->SetInt(keys[i % 4], kWrites - i);
            const auto end = std::chrono::steady_clock::now();
            micros[static_cast<std::size_t>(i)] = std::chrono::duration<double, std::micro>(end - start).count();
        }
        std::error_code ec;
        walBytes = fs::file_size(dir / "settings.db-wal", ec);
        if (ec) walBytes = 0;
    }

    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
    state.counters["wal_MiB"] = static_cast<double>(walBytes) / (1024.0 * 1024.0);

    std::error_code ec;
    fs::remove_all(dir, ec);
}

BENCHMARK(BM_SqliteStorePerFrameWrites)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
