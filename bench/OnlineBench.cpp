// The cost of the online parts to a frame: the game scene's frame with no
// request, with twenty leaderboard requests waiting on a slow server, and while
// twenty profile pictures download (and decode as they arrive). Frames run
// back to back in real time against a local server; the figures are the mean
// and the worst frame.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequests.h"
#include "engine/render/Image.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RawImage.h"
#include "game/GameModule.h"
#include "game/net/ServiceRequests.h"
#include "game/run/GameController.h"
#include "game/sdk/FBUtil.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Server {
    httplib::Server http;
    std::thread thread;
    int port = 0;
    std::string picture;
    Server() {
        engine::Image image;
        image.width = image.height = 128;
        image.rgba.assign(128 * 128 * 4, 180);
        const fs::path file = fs::temp_directory_path() / "tarnwick_bench_picture.png";
        engine::SaveImageFile(image, file);
        picture = engine::ReadFile(file).value_or("");
        http.Post(R"(/v1/harrowend/.*)", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            res.set_content(R"({"code":200,"msg":"ok","data":{"success":true,"msg":"ok","data":true}})",
                            "application/json");
        });
        http.Get(R"(/graph/(.*)/picture)",
                 [this](const httplib::Request&, httplib::Response& res) { res.set_content(picture, "image/png"); });
        http.new_task_queue = [] { return new httplib::ThreadPool(24); };
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        http.stop();
        thread.join();
    }
};

struct Game {
    fs::path dir;
    engine::ScopedLogSink quiet{[](engine::LogLevel, std::string_view) {}};
    std::unique_ptr<engine::Engine> engine;
    explicit Game(int port) {
        dir = fs::temp_directory_path() / ("tarnwick_bench_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string base = "http://127.0.0.1:" + std::to_string(port);
        std::ofstream(dir / "settings.json")
            << R"({"leaderboard":{"serviceAddress":")" << base << R"(/v1/","serverUrl":")" << base
            << R"(/","appName":"harrowend","signSalt":"harrowend-01"},"social":{"graphUrl":")" << base
            << R"(/graph"}})";
        engine::EngineConfig config;
        config.assetsDir = TARNWICK_ASSETS_DIR;
        config.dataDir = dir;
        config.seed = 3;
        engine = std::make_unique<engine::Engine>(std::move(config));
        game::RegisterGame(*engine);
        engine->Service<engine::AudioSystem>().UseDummyDriver();
        engine->Scenes().LoadSceneNow(game::GameController::SCENE_NAME);
        for (int i = 0; i < 120; ++i) engine->Frame(1.0f / 60);
        Drain();
    }
    ~Game() {
        engine.reset();
        fs::remove_all(dir);
    }
    void Drain() {
        while (engine->Service<engine::WebRequests>().InFlight() > 0) {
            engine->Frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

void Report(benchmark::State& state, const std::vector<double>& ms) {
    if (ms.empty()) return;
    double sum = 0;
    for (double m : ms) sum += m;
    state.counters["frame_ms_mean"] = sum / static_cast<double>(ms.size());
    // Sorting a copy leaves the caller's frames in the order they ran.
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    // With 1200 frames this reads index 1188, the twelfth slowest. The index stays below the size
    // for any list that is not empty.
    state.counters["frame_ms_p99"] = sorted[sorted.size() * 99 / 100];
    state.counters["frame_ms_max"] = sorted.back();
    state.counters["frames"] = static_cast<double>(ms.size());
}

// The game always advances by 1/60 s, while the result is the real time the call took, in
// milliseconds.
double TimedFrame(engine::Engine& e) {
    const auto start = Clock::now();
    e.Frame(1.0f / 60);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Arg 0: no request; 1: twenty uploads waiting on a slow server; 2: twenty pictures downloading.
void BM_FrameWithOnlineWork(benchmark::State& state) {
    Server server;
    Game game(server.port);
    engine::Engine& e = *game.engine;
    std::vector<engine::RawImage*> photos;
    for (int i = 0; i < 20; ++i) photos.push_back(&e.CreateObject("photo").AddComponent<engine::RawImage>());
    std::vector<double> ms;
    std::vector<double> delivering;
    for (auto _ : state) {
        if (state.range(0) == 1) {
            for (int i = 0; i < 20; ++i)
                game::ServiceRequests::UploadScore(e, {}, {}, 1, {game::Score(1, game::KeyIntType::positive, 5)});
        } else if (state.range(0) == 2) {
            fs::remove_all(game.dir / game::FBUtil::PICTURE_FOLDER);
            for (int i = 0; i < 20; ++i) game::FBUtil::Instance(e).GetUserPhoto(std::to_string(5000 + i), *photos[i]);
        }
        if (state.range(0) == 0) {
            for (int i = 0; i < 60; ++i) ms.push_back(TimedFrame(e));
        } else {
            auto& web = e.Service<engine::WebRequests>();
            while (web.InFlight() > 0) {
                const std::size_t before = web.InFlight();
                ms.push_back(TimedFrame(e));
                // The frames that took answers (and decoded pictures), apart.
                if (web.InFlight() < before) delivering.push_back(ms.back());
            }
        }
    }
    Report(state, ms);
    if (!delivering.empty()) {
        double sum = 0;
        for (double m : delivering) sum += m;
        state.counters["answer_frame_ms_mean"] = sum / static_cast<double>(delivering.size());
        state.counters["answer_frame_ms_max"] = *std::max_element(delivering.begin(), delivering.end());
    }
}
BENCHMARK(BM_FrameWithOnlineWork)->Arg(0)->Arg(1)->Arg(2)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
