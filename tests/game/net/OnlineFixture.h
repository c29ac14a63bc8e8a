/*
 * Runs one complete game inside the test process and drives it frame by frame. The constructor
 * writes the settings into the player's folder, builds the engine on them, clears what an earlier
 * game left in the process, and loads the scene; tests then click, pump frames while answers
 * arrive, and read the state dump or the labels. The process state is shared, so a second game is
 * to be started only when the first is no longer used.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequests.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "game/GameModule.h"
#include "game/data/GameData.h"
#include "game/run/GameController.h"
#include "tests/support/LeaderboardAt.h"
#include "tests/support/ProcessState.h"
#include "tests/support/ScratchDir.h"

namespace game::test {

namespace fs = std::filesystem;

using tarnwick::test::ScratchDir;

// One player's game on his own data folder, whose settings point the online
// parts at the given addresses; the game scene is loaded and started.
class OnlineGame {
public:
    // The end-to-end tests write this same value into the server's salt file; if the two differ,
    // every upload is refused.
    static constexpr const char* SALT = "harrowend-01";

    OnlineGame(const fs::path& dataDir, const nlohmann::json& settings, std::uint64_t seed = 7,
               const std::function<void(engine::Engine&)>& beforeScene = {})
        : engine_(Config(dataDir, settings, seed)) {
        RegisterGame(engine_);
        engine_.Service<engine::AudioSystem>().UseDummyDriver();
        // Another copy of the game may have run in this process before.
        tarnwick::test::ResetProcessState();
        // Runs after the reset and before the scene loads, so what it puts into the store is there
        // when the scene's scripts first read it.
        if (beforeScene) beforeScene(engine_);
        EXPECT_TRUE(engine_.Scenes().LoadSceneNow(GameController::SCENE_NAME));
        Frame();
    }

    static nlohmann::json Settings(int formPort, int jsonPort, const std::string& graphUrl = "") {
        // A load delay of 1000 seconds is far longer than the waits used with this fixture, so ads
        // do not come into play.
        return {{"leaderboard",
                 tarnwick::test::LeaderboardJson(tarnwick::test::LeaderboardOnPorts(formPort, jsonPort, SALT))},
                {"social", {{"graphUrl", graphUrl}, {"accountId", "4242"}, {"accountName", "Ada Example"}}},
                {"ads", {{"loadDelaySeconds", 1000.0}}}};
    }

    engine::Engine& Engine() { return engine_; }
    void Frame() { engine_.Frame(1.0f / 60); }
    // Frames with a short real pause each (answers come in real time) until
    // `done`; false after `seconds` of real time. Counts the frames run.
    bool PumpUntil(const std::function<bool()>& done, double seconds = 10) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tried before the first frame, so one that already holds costs no frame.
        // The deadline is looked at only between frames, so a slow frame can overrun it.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frame();
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void PumpFor(double seconds) {
        // The condition never holds, so the deadline ends the wait, and the false that comes back
        // is expected.
        PumpUntil([] { return false; }, seconds);
    }
    nlohmann::json Online() { return engine_.DumpState()["online"]; }
    std::size_t InFlight() { return engine_.Service<engine::WebRequests>().InFlight(); }
    // True after a failed answer as well as a successful one; whether it went well is in the
    // entry's "ok".
    bool Answered(const std::string& operation) {
        const auto last = Online()["last"];
        return last.contains(operation);
    }
    void Click(const std::string& path) {
        // The click is only queued here, and the frame that follows carries it out, so callers see
        // its effect as soon as this returns.
        engine_.GetInput().QueueClick(path);
        Frame();
    }
    std::string DebugText() {
        engine::GameObject* label = GameController::_instance->DebugLabel();
        // A missing label reads as empty text, the same as a label that shows nothing.
        return label ? label->GetComponent<engine::Label>()->Text() : std::string();
    }
    // Every showing label's text under UINode, joined by "|".
    std::string ScreenTexts() {
        std::string all;
        engine::GameObject* ui = engine_.FindObject("UINode");
        for (auto* label : ui->GetComponentsInChildren<engine::Label>()) all += label->Text() + "|";
        return all;
    }

    // Counts only the frames run by PumpUntil, not those of Frame or Click; tests set it to 0
    // before a wait they want to measure.
    int frames = 0;

private:
    // Called while engine_ is being initialised, so it is static and cannot touch the object. The
    // folder and settings.json have to exist before the engine is built on them. On a folder used
    // before, only the settings are written anew, and the store and device key stay, which is how
    // a restart is played.
    static engine::EngineConfig Config(const fs::path& dataDir, const nlohmann::json& settings, std::uint64_t seed) {
        fs::create_directories(dataDir);
        std::ofstream(dataDir / "settings.json") << settings.dump(2);
        engine::EngineConfig config;
        config.assetsDir = TARNWICK_ASSETS_DIR;
        config.dataDir = dataDir;
        config.seed = seed;
        return config;
    }

    engine::Engine engine_;
};

}  // namespace game::test
