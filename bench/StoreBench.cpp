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
#include <thread>
#include <vector>

#include "engine/storage/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// What one write costs the frame that makes it, and what the frame's beginning
// costs (handing the last frame's writes over, waiting only if saving is a
// frame behind): a countdown saved every frame, spread over a few keys, frames
// 1 ms apart (a fast machine's frame rate, faster than the game's), with
// background checkpoints running as in play.
void BM_SqliteStorePerFrameWrites(benchmark::State& state) {
    constexpr int kFrames = 5000;
    constexpr int kWritesPerFrame = 4;
    constexpr auto kFrameSpacing = std::chrono::milliseconds(1);
    const std::string keys[] = {"round.countdown", "round.bonus", "hud.combo", "stats.frames"};

    const fs::path dir = fs::temp_directory_path() / ("tarnwick-store-bench-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    std::vector<double> micros;
    std::vector<double> frameMicros;
    std::uintmax_t walBytes = 0;
    auto since = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    };

    for (auto _ : state) {
        auto store = engine::SqliteStore::Open(dir / "settings.db");
        int value = kFrames * kWritesPerFrame;
        for (int frame = 0; frame < kFrames; ++frame) {
            auto start = std::chrono::steady_clock::now();
            store->BeginFrame();
            frameMicros.push_back(since(start));
            for (const std::string& key : keys) {
                start = std::chrono::steady_clock::now();
                store->SetInt(key, --value);
                micros.push_back(since(start));
            }
            std::this_thread::sleep_for(kFrameSpacing);
        }
        std::error_code ec;
        walBytes = fs::file_size(dir / "settings.db-wal", ec);
        if (ec) walBytes = 0;
    }

    std::sort(micros.begin(), micros.end());
    std::sort(frameMicros.begin(), frameMicros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
    state.counters["frame_median_us"] = frameMicros[frameMicros.size() / 2];
    state.counters["frame_p99_us"] = frameMicros[frameMicros.size() * 99 / 100];
    state.counters["frame_max_us"] = frameMicros.back();
    state.counters["wal_MiB"] = static_cast<double>(walBytes) / (1024.0 * 1024.0);

    std::error_code ec;
    fs::remove_all(dir, ec);
}

BENCHMARK(BM_SqliteStorePerFrameWrites)->Iterations(1)->Unit(benchmark::kMillisecond);

// What play does: bursts of writes with quiet moments between them, long enough
// for a background checkpoint to fold the whole WAL back, so that the next write
// starts the WAL over from its beginning. Each write is a frame of its own (the
// most commits the game can ask for), timed with the frame's beginning on the
// thread that writes, as the frame would feel it; a write that waits for the
// disk shows as a slow one.
void BM_SqliteStoreWalReuse(benchmark::State& state) {
    constexpr int kRounds = 40;
    constexpr int kBurst = 500;  // enough frames to wake the checkpointer
    constexpr int kWritesPerFrame = 1;
    constexpr auto kQuiet = std::chrono::milliseconds(25);
    constexpr double kSlowMicros = 200;
    const std::string keys[] = {"coinNum", "score", "bestScore", "shootNum", "killNum"};

    const fs::path dir = fs::temp_directory_path() / ("tarnwick-store-reuse-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    std::vector<double> micros;
    std::vector<double> firstAfterQuiet;
    std::uintmax_t walBytes = 0;
    int value = 0;

    for (auto _ : state) {
        auto store = engine::SqliteStore::Open(dir / "store.db");
        for (int round = 0; round < kRounds; ++round) {
            for (int i = 0; i < kBurst; ++i) {
                const auto start = std::chrono::steady_clock::now();
                store->SetInt(keys[static_cast<std::size_t>(i) % 5], ++value);
                if (i % kWritesPerFrame == kWritesPerFrame - 1) store->BeginFrame();
                const auto end = std::chrono::steady_clock::now();
                const double us = std::chrono::duration<double, std::micro>(end - start).count();
                micros.push_back(us);
                if (i == 0) firstAfterQuiet.push_back(us);
            }
            std::this_thread::sleep_for(kQuiet);
        }
        std::error_code ec;
        walBytes = fs::file_size(dir / "store.db-wal", ec);
        if (ec) walBytes = 0;
    }

    const auto slow = std::count_if(micros.begin(), micros.end(), [](double us) { return us > kSlowMicros; });
    std::sort(micros.begin(), micros.end());
    std::sort(firstAfterQuiet.begin(), firstAfterQuiet.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
    state.counters["reuse_median_us"] = firstAfterQuiet[firstAfterQuiet.size() / 2];
    state.counters["slow_writes"] = static_cast<double>(slow);
    state.counters["wal_MiB"] = static_cast<double>(walBytes) / (1024.0 * 1024.0);

    std::error_code ec;
    fs::remove_all(dir, ec);
}

BENCHMARK(BM_SqliteStoreWalReuse)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
