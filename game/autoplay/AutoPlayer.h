#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "game/autoplay/AimTimer.h"
#include "game/autoplay/OnlineTour.h"
#include "game/autoplay/RewardPlayer.h"
#include "game/autoplay/RunReport.h"
#include "game/autoplay/ShoppingTrip.h"

namespace engine {
class Engine;
}

namespace game {

class GameController;
class GunController;

struct AutoPlaySettings {
    // The chance that a tap is well timed; the others come at a random moment of the swing.
    float skill = 0.8f;
    // The run's seed; the bot draws from its own generator derived from it.
    std::uint64_t seed = 0;
};

// A bot that plays the real game through the taps and clicks a player would
// make: it starts runs, times each tap against the swing of the gun, declines
// continues and starts again after game over. It lives on an object kept
// through scene loads and prints one JSON line per run (RunReport) on `out`.
class AutoPlayer : public engine::Component {
public:
    static constexpr const char* START_BUTTON = "UINode/StartView/BtnA/TapGameBtn";
    // The continue screen's decline control and the game-over screen's restart.
    static constexpr const char* DECLINE_CONTINUE_BUTTON = "UINode/ContinueCtrl/ContinueView/CloseBtn";
    static constexpr const char* CONTINUE_BUTTON = "UINode/ContinueCtrl/ContinueView/ContinueBtn";
    // The full-screen ad and its close button.
    static constexpr const char* AD_SCREEN = "UINode/AdScreen";
    static constexpr const char* AD_CLOSE_BUTTON = "UINode/AdScreen/CloseBtn";
    // Tries at the continue video in a run ("the ad is loading" answers the
    // first of a process), and the wait between them.
    static constexpr int CONTINUE_TRIES = 3;
    static constexpr float CONTINUE_RETRY_SECONDS = 1.5f;
    static constexpr const char* RESTART_BUTTON = "UINode/GameOverView/RestartBtn";
    // Pop-ups the bot closes as soon as they show, declining what they offer.
    static constexpr std::array<const char*, 3> CLOSE_BUTTONS{"UINode/TipBoxView/closeBtn", "UINode/MessageBox/OkBtn",
                                                              "UINode/ShareView/closeBtn"};
    // Frames between two clicks on pop-ups: a closed one lingers until its frame ends.
    static constexpr int POPUP_CLICK_FRAMES = 2;
    // How long the bot aims with nobody on the stairs before it gives the run up.
    static constexpr float NO_OPPONENT_SECONDS = 3.0f;
    // The swing assumed when the gun's numbers give none.
    static constexpr float DEFAULT_SWING_SECONDS = 2.0f;
    // Taps the game did not take are tried again after this many frames.
    static constexpr int TAP_WAIT_FRAMES = 3;
    // After a knock-off, the time the game gets to end the run by itself.
    static constexpr float KNOCK_OFF_SECONDS = 2.0f;
    // Without a start button, the bot starts the run itself after this long.
    static constexpr float START_BUTTON_SECONDS = 5.0f;

    AutoPlayer(AutoPlaySettings settings, std::ostream& out);

    // Puts a bot on a new object kept through scene loads.
    static AutoPlayer& Attach(engine::Engine& engine, AutoPlaySettings settings, std::ostream& out);
    // The seed of the bot's own generator for a run's seed.
    static std::uint64_t BotSeed(std::uint64_t runSeed);

    void Update() override;
    // Reports the run in progress.
    void OnApplicationQuit() override;

    // Shots fired over all runs.
    int Turns() const { return turns_; }
    int RunsEnded() const { return runsEnded_; }
    bool InRun() const { return inRun_; }
    const RunReport& CurrentRun() const { return report_; }
    // What the reward paths paid since the last run line.
    const RewardTally& CurrentRewards() const { return rewards_.Tally(); }
    // Called with each report after its line is printed.
    std::function<void(const RunReport&)> onRunEnd;

    // Also used by scripted shots.
    // The signed angle, in degrees, from the line the bullets will fly along to the target.
    static std::optional<float> AimError(GameController& game, GunController& gun);
    // The opponent on the stairs, unless it is dying.
    static engine::Component* LiveOpponent(GameController& game);
    static std::optional<engine::Vec3> TargetPoint(engine::Component& opponent);

private:
    enum class Phase {
        Waiting,    // for a game scene, or for the next aim
        Aiming,     // a tap is being timed
        TapQueued,  // waiting for the game to take it
        KnockedOff,
        Leaving,  // the run is over; waiting for the reload
    };

    void OnNewScene(GameController& game);
    void StartScreen(GameController& game);
    void Play(GameController& game, GunController& gun);
    void BeginAim(GameController& game, GunController& gun);
    void Aim(GameController& game, GunController& gun);
    void Tap();
    void AfterTap(GameController& game, GunController& gun);
    void KnockedOff(GameController& game);
    void LeaveRun(GameController& game, const char* end);
    void BeginRun(GameController& game);
    void EndRun(GameController* game, const char* end);
    void Fill(GameController& game);
    static float SwingSeconds(const GunController& gun);
    double Now() const;
    bool ButtonShown(const char* path) const;
    // Clicks the close button of a pop-up that shows; true while one is being closed.
    bool ClosePopUp();
    // Watches a full-screen ad as a player would: a video to its end, an
    // interstitial until it may be skipped. True while one is up.
    bool WatchAd();

    AutoPlaySettings settings_;
    OnlineTour onlineTour_;  // once per launch, after the first run
    std::ostream& out_;
    // The offers, goals, spins and draws around the runs.
    RewardPlayer rewards_;
    engine::Random random_;
    AimTimer timer_;
    ShoppingTrip shopping_{random_};

    engine::Handle<GameController> game_;  // the controller of the scene the bot last saw
    Phase phase_ = Phase::Waiting;
    double sceneSince_ = 0;
    bool startClicked_ = false;
    bool gaveUp_ = false;  // GameOver asked for in this scene
    // The run's one continue by video: taken, and the tries left at it.
    bool continued_ = false;
    int continueTries_ = 0;
    double continueAskedAt_ = -1;

    // The aim being timed.
    bool wellTimed_ = false;
    double aimSince_ = 0;
    float tapAfter_ = 0;  // random taps: seconds into the aim
    float aimLimit_ = 0;  // well-timed taps that never line up go at this time
    int tapFrames_ = 0;
    int popUpWait_ = 0;
    double noOpponentSince_ = -1;
    double knockedSince_ = 0;
    bool shotPending_ = false;  // fired; whether it hit is not known yet
    bool shotHit_ = false;

    // The run.
    bool inRun_ = false;
    RunReport report_;
    double runSince_ = 0;
    int coinsAtStart_ = 0;
    int headsAtStart_ = 0;
    int turns_ = 0;
    int runsEnded_ = 0;
};

}  // namespace game
