#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>

#include "engine/Engine.h"
#include "game/autoplay/AutoPlayer.h"

namespace game {

// The whole game with the bot at the controls and no window, stepped one
// 1/60 s frame at a time by its owner (tests and benchmarks), from the first
// scene on, as `tarnwick --headless --autoplay` runs it.
class AutoplaySession {
public:
    static constexpr float FRAME = 1.0f / 60;

    // `config.seed` seeds the game and, through it, the bot (settings.seed is replaced).
    AutoplaySession(AutoPlaySettings settings, std::ostream& out, engine::EngineConfig config = {});

    engine::Engine& GetEngine() { return *engine_; }
    AutoPlayer& Bot() { return *bot_; }

    void Frame(float delta = FRAME) { engine_->Frame(delta); }
    // Frames until the bot has fired `turns` shots in all; false if `maxFrames` ran out first.
    bool RunTurns(int turns, std::int64_t maxFrames, float delta = FRAME);
    // Ends the program's part: the application quit, which reports the run in progress.
    void Quit() { engine_->SendApplicationQuit(); }

private:
    std::unique_ptr<engine::Engine> engine_;
    engine::Handle<AutoPlayer> bot_;
};

}  // namespace game
