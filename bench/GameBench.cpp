// The game's own costs, measured on whole runs played by the autoplay bot
// with no window: one turn of game logic, one frame with a volley in flight,
// and a long run's memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/combat/Boss.h"
#include "game/combat/GunController.h"
#include "game/run/GameController.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int64_t kMaxFrames = 60 * 60 * 60 * 10;  // ten hours of play: something is stuck

// Runs print their lines nowhere; log lines are counted, not printed.
struct Quiet {
    std::ostream out{nullptr};
    int errors = 0;
    engine::ScopedLogSink sink{[this](engine::LogLevel level, std::string_view) {
        if (level == engine::LogLevel::Error) ++errors;
    }};
};

engine::EngineConfig BenchConfig(std::uint64_t seed) {
    engine::EngineConfig config;
    config.seed = seed;  // no data folder: the saves stay in memory
    return config;
}

game::GunController* Gun() {
    return game::GunController::_instance.Get();
}

// Which scene load's controller is live (ids, unlike addresses, are never reused).
engine::ObjectId SceneId() {
    return game::GameController::_instance.Id();
}

// The game is waiting for a tap: the gun swings and this aim has not fired.
bool Aiming() {
    game::GunController* gun = Gun();
    return gun && !gun->IsClickShoot() && !gun->IsUpTheSteps() && !gun->IsHitJump();
}

// From the frame the tap fires to the frame the gunman aims again: the shot's
// flight, its resolution, and the climb (a hit) or the opponent's reply (a miss).
// Turns that end the run (game over, a reload) are left out. Arg: skill in %.
void BM_TurnTapToNextAim(benchmark::State& state) {
    Quiet quiet;
    game::AutoplaySession session({static_cast<float>(state.range(0)) / 100}, quiet.out, BenchConfig(11));
    if (!session.RunTurns(1, kMaxFrames)) state.SkipWithError("the bot never fired");
    std::int64_t frames = 0;
    for (auto _ : state) {
        for (;;) {
            const int turns = session.Bot().Turns();
            // Untimed: the bot aims and taps.
            for (std::int64_t i = 0; i < kMaxFrames && session.Bot().Turns() == turns; ++i) session.Frame();
            const engine::ObjectId scene = SceneId();
            std::int64_t n = 0;
            const auto start = Clock::now();
            while (!Aiming() && SceneId() == scene && n < kMaxFrames) {
                session.Frame();
                ++n;
            }
            const auto stop = Clock::now();
            const game::GameController* game = game::GameController::_instance.Get();
            if (SceneId() != scene || !game || game->IsGameOver()) continue;
            frames += n;
            state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
            break;
        }
    }
    state.counters["frames/turn"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["errors"] = quiet.errors;
}
BENCHMARK(BM_TurnTapToNextAim)->Arg(100)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame while the gunman's bullets are in the air. Arg: the gun (1: one
// bullet; 36: a seven-bullet volley).
void BM_FrameDuringVolley(benchmark::State& state) {
    Quiet quiet;
    game::AutoplaySession session({1.0f}, quiet.out, BenchConfig(12));
    engine::Engine& engine = session.GetEngine();
    const int gunId = static_cast<int>(state.range(0));
    // Each scene load brings the saved gun back: hand the gunman this one once he aims.
    engine::ObjectId armed;
    auto frame = [&] {
        session.Frame();
        game::GameController* game = game::GameController::_instance.Get();
        if (game && SceneId() != armed && game->IsStartGame()) {
            game->SetGun(gunId);
            armed = SceneId();
        }
    };
    std::int64_t bullets = 0;
    for (auto _ : state) {
        for (std::int64_t i = 0; i < kMaxFrames; ++i) {
            if (armed == SceneId() && engine.FindWithTag("Bullet")) break;
            frame();
        }
        bullets += static_cast<std::int64_t>(engine.FindAllWithTag("Bullet").size());
        const auto start = Clock::now();
        session.Frame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["bullets"] = benchmark::Counter(static_cast<double>(bullets), benchmark::Counter::kAvgIterations);
    state.counters["errors"] = quiet.errors;
}
BENCHMARK(BM_FrameDuringVolley)->Arg(1)->Arg(36)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The heaviest moment of play: the frame in which a boss dies (its coins,
// box, blood, flashes, falling gun and labels all start at once), and the
// worst of the 20 frames after it, while the spurts and debris go on. Every
// level is cut short: the bar starts full and the boss has one hit point.
void BM_FrameAtBossDeath(benchmark::State& state) {
    Quiet quiet;
    game::AutoplaySession session({1.0f}, quiet.out, BenchConfig(14));
    engine::ObjectId prepared;
    engine::ObjectId weakened;
    auto frame = [&] {
        session.Frame();
        game::GameController* game = game::GameController::_instance.Get();
        if (!game) return;
        if (SceneId() != prepared && !game->IsStartGame()) {
            game->exp = game->maxExp;
            prepared = SceneId();
        }
        if (game::Boss* boss = game->boss.Get(); boss && SceneId() != weakened) {
            boss->initHp(1);
            weakened = SceneId();
        }
    };
    auto bossDead = [] {
        const game::GameController* game = game::GameController::_instance.Get();
        const game::Boss* boss = game ? game->boss.Get() : nullptr;
        return boss && boss->isDie;
    };
    double worstAfter = 0;
    std::int64_t objects = 0;
    for (auto _ : state) {
        // Untimed: play up to the frame before the killing hit lands.
        std::int64_t i = 0;
        while (i < kMaxFrames && bossDead()) {
            frame();
            ++i;
        }
        for (; i < kMaxFrames; ++i) {
            const auto start = Clock::now();
            frame();
            const auto stop = Clock::now();
            if (bossDead()) {
                state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
                break;
            }
        }
        for (int after = 0; after < 20; ++after) {
            const auto start = Clock::now();
            frame();
            worstAfter = std::max(worstAfter, std::chrono::duration<double>(Clock::now() - start).count());
        }
        objects += static_cast<std::int64_t>(engine::ObjectRegistry::Instance().LiveCount());
    }
    state.counters["worst_next20_us"] = worstAfter * 1e6;
    state.counters["objects"] = benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kAvgIterations);
    state.counters["errors"] = quiet.errors;
}
BENCHMARK(BM_FrameAtBossDeath)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A level change as the game makes it: the frame that destroys the level and
// builds "main" again from its file, and the next one, which starts it (the
// map, the labels, the shop's and wardrobe's reading of the save; their tiles
// wait for their screen to open). No window, so no pictures.
void BM_LevelLoad(benchmark::State& state) {
    Quiet quiet;
    game::AutoplaySession session({0.8f}, quiet.out, BenchConfig(15));
    while (!game::GameController::_instance.Get() && session.GetEngine().FrameCount() < kMaxFrames) session.Frame();
    for (int i = 0; i < 10; ++i) session.Frame();
    double starting = 0;
    for (auto _ : state) {
        session.GetEngine().Scenes().LoadScene(game::GameController::SCENE_NAME);
        const auto start = Clock::now();
        session.Frame();
        const auto built = Clock::now();
        session.Frame();
        const auto stop = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        starting += std::chrono::duration<double>(stop - built).count();
        for (int i = 0; i < 10; ++i) session.Frame();
    }
    state.counters["next_frame_us"] = benchmark::Counter(starting * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["errors"] = quiet.errors;
}
BENCHMARK(BM_LevelLoad)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 2,000 turns of autoplay, as fast as the frames go; the peak resident size
// is the process's (run this one alone for a clean figure).
void BM_Autoplay2000Turns(benchmark::State& state) {
    Quiet quiet;
    std::int64_t frames = 0;
    int runs = 0;
    for (auto _ : state) {
        game::AutoplaySession session({0.8f}, quiet.out, BenchConfig(13));
        if (!session.RunTurns(2000, kMaxFrames)) state.SkipWithError("2,000 turns not reached");
        frames = session.GetEngine().FrameCount();
        runs = session.Bot().RunsEnded();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["runs"] = runs;
    state.counters["maxRSS_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;  // ru_maxrss is in KiB
    state.counters["errors"] = quiet.errors;
}
BENCHMARK(BM_Autoplay2000Turns)->Iterations(1)->Unit(benchmark::kSecond);

// An hour of play as `tarnwick --headless --autoplay 0.9 --seed 7 --seconds 3600`
// plays it, saves in a fresh data folder included; the figure is how many
// seconds of game go by in one second of real time.
void BM_HeadlessHourOfAutoplay(benchmark::State& state) {
    Quiet quiet;
    constexpr double kSeconds = 3600;
    const auto frames = static_cast<std::int64_t>(kSeconds * 60);
    double real = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("tarnwick-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        const auto start = Clock::now();
        {
            engine::EngineConfig config = BenchConfig(7);
            config.dataDir = dir;
            game::AutoplaySession session({0.9f}, quiet.out, std::move(config));
            for (std::int64_t i = 0; i < frames; ++i) session.Frame();
            session.Quit();
            runs = session.Bot().RunsEnded();
        }
        real += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["game_s_per_real_s"] = kSeconds * static_cast<double>(state.iterations()) / real;
    state.counters["runs"] = runs;
    state.counters["errors"] = quiet.errors;
}
BENCHMARK(BM_HeadlessHourOfAutoplay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
