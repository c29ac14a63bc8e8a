#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/autoplay/RewardTally.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

class GameController;

// The bot's way through the rewards around the runs, with the clicks a
// player would make: it takes the helmet and treasure-box offers by video,
// claims met goals and spins the day's free spins on the start screen, and
// plays the lucky draw when it opens (the second spin too). Full-screen ads
// and the "ad is loading" box are left to the bot itself. Every path is tried
// a bounded number of times per scene, so the bot always gets back to play.
class RewardPlayer {
public:
    static constexpr const char* HELMET_BUTTON = "UINode/GameView/HelmetBtn";
    static constexpr const char* TREASURE_BUTTON = "UINode/GameView/TreasureBoxBtn";
    static constexpr const char* TIP_FREE = "UINode/TipBoxView/freeBtn";
    static constexpr const char* TIP_OK = "UINode/TipBoxView/okBtn";
    static constexpr const char* TIP_CLOSE = "UINode/TipBoxView/closeBtn";
    static constexpr const char* ELITE_BUTTON = "UINode/StartView/EliteACCESSBtn";
    static constexpr const char* RANK_VIEW = "UINode/AchievementCtrl/AchievementView";
    static constexpr const char* GOALS_VIEW = "UINode/AchievementCtrl/HitAndKillView";
    static constexpr const char* WHEEL_BUTTON = "UINode/StartView/BtnA/TurntableBtn";
    static constexpr const char* WHEEL_VIEW = "UINode/TurntableCtrl/TurntableView";
    static constexpr const char* DRAW_VIEW = "UINode/LuckdrawView";
    // Frames between two clicks, and the wait before a video asked for again
    // (the first of a process only starts loading).
    static constexpr int CLICK_FRAMES = 2;
    static constexpr double RETRY_SECONDS = 1.5;
    static constexpr int VIDEO_TRIES = 3;
    // A video offer in play is taken at most this often (seconds of play), as
    // a player would now and then: videos last as long as several turns.
    static constexpr double IN_PLAY_VIDEO_SPACING = 120;

    // One frame: true while the bot is busy with a reward (it then does
    // nothing else this frame). The start screen's goals and wheel wait for
    // `startScreenTours`, so a fresh launch goes straight into its first run.
    bool Step(engine::Engine& engine, GameController& game, bool startScreenTours = true);
    // What was earned since the last call, and a fresh tally.
    RewardTally TakeTally();
    const RewardTally& Tally() const { return tally_; }

private:
    struct Snapshot {
        int helmetsGained = 0;
        bool treasureReceived = false;
        int spinsLeft = 0;
        int drawWon = 0;
        int points = 0;
        int claimed = 0;
    };

    void OnNewScene(engine::Engine& engine);
    void Count(engine::Engine& engine);
    Snapshot Look(engine::Engine& engine) const;
    bool Click(engine::Engine& engine, const std::string& path);
    bool Shown(engine::Engine& engine, const std::string& path) const;
    bool Retrying(engine::Engine& engine) const;
    bool TipBox(engine::Engine& engine);
    bool Draw(engine::Engine& engine);
    bool Goals(engine::Engine& engine);
    bool Wheel(engine::Engine& engine);
    bool InPlay(engine::Engine& engine, GameController& game);
    bool InPlayVideoDue(engine::Engine& engine) const;

    engine::Handle<GameController> scene_;
    RewardTally tally_;
    Snapshot last_;
    int wait_ = 0;
    double askedAt_ = -1;
    // Per scene: videos asked for on each path, and the offers opened.
    engine::ObjectId offerBox_;
    int offerTries_ = 0;
    int drawTries_ = 0;
    int wheelTries_ = 0;
    int goalClicks_ = 0;
    bool helmetAsked_ = false;
    int treasureAsked_ = 0;
    // Unscaled time of the last video offer taken in play; kept through scene loads.
    double inPlayVideoAt_ = -1;
};

}  // namespace game
