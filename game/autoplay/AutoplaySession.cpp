/*
 * Builds a whole game with the bot attached, then steps it frame by frame until enough shots have
 * been fired or the frames run out.
 */
#include "game/autoplay/AutoplaySession.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/GameModule.h"

namespace game {

AutoplaySession::AutoplaySession(AutoPlaySettings settings, std::ostream& out, engine::EngineConfig config) {
    // Must come before `config` is moved from below; game and bot then start from the same seed.
    settings.seed = config.seed;
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    RegisterGame(*engine_);
    engine_->Service<engine::AudioSystem>().UseDummyDriver();
    bot_ = &AutoPlayer::Attach(*engine_, settings, out);
    engine_->Scenes().LoadScene(kFirstScene);
}

bool AutoplaySession::RunTurns(int turns, std::int64_t maxFrames, float delta) {
    for (std::int64_t i = 0; i < maxFrames; ++i) {
        if (bot_->Turns() >= turns) return true;
        Frame(delta);
    }
    return bot_->Turns() >= turns;
}

}  // namespace game
