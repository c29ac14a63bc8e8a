#include "game/autoplay/AutoPlayer.h"

#include <cmath>
#include <ostream>
#include <string_view>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "game/combat/Boss.h"
#include "game/combat/Enemy.h"
#include "game/combat/GunController.h"
#include "game/run/GameController.h"
#include "game/sdk/adnet/AdScreenView.h"

namespace game {
namespace {

// Length of a bullet's flight along its muzzle's x axis.
constexpr float kFlight = 1000;

std::uint64_t SplitMix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The centre of the box collider on a direct child of `opponent` tagged `tag`, in the world.
std::optional<engine::Vec3> ColliderCentre(const engine::GameObject& opponent, std::string_view tag) {
    for (int i = 0; i < opponent.ChildCount(); ++i) {
        const engine::GameObject* child = opponent.Child(i);
        if (!child->CompareTag(tag) || !child->ActiveInHierarchy()) continue;
        const auto* box = child->GetComponent<engine::BoxCollider2D>();
        if (box && box->Enabled()) return child->TransformPoint(box->Offset());
    }
    return std::nullopt;
}

}  // namespace

AutoPlayer::AutoPlayer(AutoPlaySettings settings, std::ostream& out)
    : settings_(settings), out_(out), random_(BotSeed(settings.seed)) {}

AutoPlayer& AutoPlayer::Attach(engine::Engine& engine, AutoPlaySettings settings, std::ostream& out) {
    engine::GameObject& holder = engine.CreateObject("AutoPlayer");
    engine.DontDestroyOnLoad(holder);
    return holder.AddComponent<AutoPlayer>(settings, out);
}

std::uint64_t AutoPlayer::BotSeed(std::uint64_t runSeed) {
    return SplitMix64(runSeed ^ 0x6175746F706C6179ull);
}

double AutoPlayer::Now() const {
    return engine().Time().Time();
}

void AutoPlayer::Update() {
    GameController* game = GameController::_instance.Get();
    if (!game || game->gameObject().IsDestroyPending()) return;
    if (game_.Get() != game) OnNewScene(*game);
    if (phase_ == Phase::Leaving) return;
    // Once begun, the online tour goes first: the reward paths would close its screens.
    if (onlineTour_.Begun() && onlineTour_.Step(engine(), Now())) return;
    if (rewards_.Step(engine(), *game, runsEnded_ > 0)) return;
    if (ClosePopUp()) return;
    GunController* gun = game->gunCtrl.Get();
    if (!gun) gun = GunController::_instance.Get();
    if (!gun) return;
    if (!game->IsStartGame() && !gun->IsHitJump()) {
        StartScreen(*game);
        return;
    }
    Play(*game, *gun);
}

void AutoPlayer::OnNewScene(GameController& game) {
    game_ = &game;
    phase_ = Phase::Waiting;
    sceneSince_ = Now();
    startClicked_ = false;
    shopping_.NewScene();
    gaveUp_ = false;
    noOpponentSince_ = -1;
    timer_.Reset();
    // The start screen belongs to the run it starts, so a run is in progress
    // (and a stop reports it) while the bot shops between runs.
    if (!inRun_) BeginRun(game);
}

// The start screen of a fresh run, or of the next level within a run.
void AutoPlayer::StartScreen(GameController& game) {
    if (startClicked_) return;
    // The side screens wait for the first run's end: a launch plays at once.
    if (runsEnded_ > 0 && shopping_.Update(*this, game)) return;
    if (runsEnded_ > 0 && onlineTour_.Step(engine(), Now())) return;
    if (ButtonShown(START_BUTTON)) {
        engine().GetInput().QueueClick(START_BUTTON);
    } else if (Now() - sceneSince_ >= START_BUTTON_SECONDS) {
        engine::Log::Info(std::string("autoplay: no button at ") + START_BUTTON + "; starting the run directly");
        game.clickStartBtn();
    } else {
        return;
    }
    startClicked_ = true;
    // Shopping before a run's first level counts toward that run, as does any between its levels.
    const int spent = shopping_.TakeCoinsSpent();
    if (!inRun_) BeginRun(game);
    coinsAtStart_ -= spent;  // the coins gained in play leave out what was spent
    report_.coinsSpent += spent;
    report_.unlocks += shopping_.TakeUnlocks();
}

void AutoPlayer::Play(GameController& game, GunController& gun) {
    if (shotPending_) shotHit_ = shotHit_ || game.isHit;
    if (gun.IsHitJump() && phase_ != Phase::KnockedOff) {
        phase_ = Phase::KnockedOff;
        knockedSince_ = Now();
    }
    switch (phase_) {
        case Phase::KnockedOff:
            if (!gun.IsHitJump() && !game.IsGameOver()) {
                // Back on the stairs after the continue video.
                continued_ = true;
                phase_ = Phase::Waiting;
                return;
            }
            KnockedOff(game);
            return;
        case Phase::TapQueued:
            AfterTap(game, gun);
            return;
        case Phase::Aiming:
            Aim(game, gun);
            return;
        case Phase::Waiting:
        case Phase::Leaving:
            break;
    }
    const bool aimingNow = gun.IsAiming() && !game.IsGameOver();
    if (!aimingNow) {
        noOpponentSince_ = -1;
        return;
    }
    if (shotPending_) {
        // Aiming again: the last shot has been resolved.
        shotPending_ = false;
        report_.hits += shotHit_ ? 1 : 0;
        Fill(game);
    }
    if (!LiveOpponent(game)) {
        if (noOpponentSince_ < 0) noOpponentSince_ = Now();
        if (Now() - noOpponentSince_ >= NO_OPPONENT_SECONDS) LeaveRun(game, RunReport::END_NO_OPPONENT);
        return;
    }
    noOpponentSince_ = -1;
    if (game.OpponentGunLowered()) BeginAim(game, gun);
}

void AutoPlayer::BeginAim(GameController& game, GunController& gun) {
    phase_ = Phase::Aiming;
    aimSince_ = Now();
    timer_.Reset();
    const float swing = SwingSeconds(gun);
    wellTimed_ = settings_.skill >= 1 || random_.Value() < settings_.skill;
    tapAfter_ = random_.Range(0.0f, swing);
    aimLimit_ = swing * 1.25f + 0.25f;
    Aim(game, gun);
}

void AutoPlayer::Aim(GameController& game, GunController& gun) {
    if (!gun.IsAiming() || !LiveOpponent(game) || !game.OpponentGunLowered()) {
        phase_ = Phase::Waiting;
        return;
    }
    const auto elapsed = static_cast<float>(Now() - aimSince_);
    bool tap = false;
    if (!wellTimed_) {
        tap = elapsed >= tapAfter_;
    } else if (auto error = AimError(game, gun)) {
        tap = timer_.ShouldTap(*error);
    }
    // A target the swing never reaches (or none to aim at): fire anyway.
    if (wellTimed_ && elapsed >= aimLimit_) tap = true;
    if (tap) Tap();
}

void AutoPlayer::Tap() {
    engine().GetInput().QueueTap();
    phase_ = Phase::TapQueued;
    tapFrames_ = 0;
}

void AutoPlayer::AfterTap(GameController& game, GunController& gun) {
    if (gun.IsClickShoot()) {
        ++turns_;
        ++report_.turns;
        shotPending_ = true;
        shotHit_ = game.isHit;
        phase_ = Phase::Waiting;
        return;
    }
    // Not taken (something covered the field, or the aim ended): time it again.
    if (++tapFrames_ >= TAP_WAIT_FRAMES) phase_ = Phase::Waiting;
}

// The gunman is falling off the stairs. The game opens the continue screen or
// ends the run itself; the bot declines every continue.
void AutoPlayer::KnockedOff(GameController& game) {
    if (shotPending_) {
        shotPending_ = false;
        report_.hits += shotHit_ ? 1 : 0;
    }
    if (game.IsGameOver()) {
        LeaveRun(game, RunReport::END_GAME_OVER);
        return;
    }
    if (gaveUp_) return;
    // Once a run, a continue by video; the screen stays while the ad loads.
    if (!continued_ && continueTries_ > 0 && ButtonShown(CONTINUE_BUTTON)) {
        if (continueAskedAt_ >= 0 && Now() - continueAskedAt_ < CONTINUE_RETRY_SECONDS) return;
        engine().GetInput().QueueClick(CONTINUE_BUTTON);
        continueAskedAt_ = Now();
        --continueTries_;
        return;
    }
    if (continueAskedAt_ >= 0 && Now() - continueAskedAt_ < CONTINUE_RETRY_SECONDS) return;
    if (ButtonShown(DECLINE_CONTINUE_BUTTON)) {
        engine().GetInput().QueueClick(DECLINE_CONTINUE_BUTTON);
        gaveUp_ = true;
        return;
    }
    if (Now() - knockedSince_ < KNOCK_OFF_SECONDS) return;
    // No continue screen took over: refuse the continue the way the screen would.
    gaveUp_ = true;
    game.GameOver();
    if (game.IsGameOver()) LeaveRun(game, RunReport::END_GAME_OVER);
}

// Ends the run and leaves it as the game-over view does: clear the run, reload.
void AutoPlayer::LeaveRun(GameController& game, const char* end) {
    if (!game.IsGameOver() && !gaveUp_) {
        gaveUp_ = true;
        game.GameOver();
    }
    EndRun(&game, end);
    phase_ = Phase::Leaving;
    if (ButtonShown(RESTART_BUTTON)) {
        engine().GetInput().QueueClick(RESTART_BUTTON);
        return;
    }
    game.CleanOfInningsData();
    game.Reload();
}

void AutoPlayer::BeginRun(GameController& game) {
    inRun_ = true;
    report_ = RunReport{};
    report_.run = runsEnded_ + 1;
    runSince_ = Now();
    coinsAtStart_ = game.CoinNum();
    headsAtStart_ = game.ShootHeadNum();
    shotPending_ = false;
    shotHit_ = false;
    continued_ = false;
    continueTries_ = CONTINUE_TRIES;
    continueAskedAt_ = -1;
    Fill(game);
}

void AutoPlayer::Fill(GameController& game) {
    report_.level = game.Level();
    report_.score = game.Score();
    report_.coins = game.CoinNum() - coinsAtStart_;
    report_.headshots = game.ShootHeadNum() - headsAtStart_;
    report_.seconds = Now() - runSince_;
}

void AutoPlayer::EndRun(GameController* game, const char* end) {
    if (!inRun_) return;
    if (game) Fill(*game);
    report_.seconds = Now() - runSince_;
    report_.end = end;
    report_.rewards = rewards_.TakeTally();
    inRun_ = false;
    ++runsEnded_;
    out_ << report_.ToLine() << '\n';
    out_.flush();
    if (onRunEnd) onRunEnd(report_);
    // What follows a run's end (the game-over screen, its offers, the start
    // screen's side trips) belongs to the next run, so a stop at any moment
    // after the first start reports a run in progress.
    if (game && std::string_view(end) != RunReport::END_STOPPED) BeginRun(*game);
}

void AutoPlayer::OnApplicationQuit() {
    GameController* game = GameController::_instance.Get();
    if (game && game->gameObject().IsDestroyPending()) game = nullptr;
    EndRun(game, RunReport::END_STOPPED);
}

std::optional<float> AutoPlayer::AimError(GameController& game, GunController& gun) {
    engine::Component* opponent = LiveOpponent(game);
    engine::GameObject* muzzle = gun.shootP.Get();
    if (!opponent || !muzzle) return std::nullopt;
    const auto target = TargetPoint(*opponent);
    if (!target) return std::nullopt;
    // The bullets fan out from +maxBa in steps of 2 maxBa / N; their mean
    // flies at maxBa / N off the barrel. A one-bullet burst flies straight.
    const int n = std::max(1, gun.ShootBulletNum());
    float across = 0;
    if (gun.gunData.shotOrContinu == 0 || n > 1) {
        const float maxBa = std::tan(static_cast<float>(gun.gunData.bulletAngle) * 0.5f * engine::kDegToRad) * kFlight;
        across = maxBa / static_cast<float>(n);
    }
    const engine::Vec3 from = muzzle->Position();
    const engine::Vec3 along = muzzle->TransformPoint({kFlight, across, 0}) - from;
    const engine::Vec3 to = *target - from;
    const float cross = along.x * to.y - along.y * to.x;
    const float dot = along.x * to.x + along.y * to.y;
    return std::atan2(cross, dot) * engine::kRadToDeg;
}

engine::Component* AutoPlayer::LiveOpponent(GameController& game) {
    engine::Component* opponent = game.Opponent();
    if (!opponent || opponent->gameObject().IsDestroyPending()) return nullptr;
    if (auto* enemy = dynamic_cast<Enemy*>(opponent); enemy && enemy->isDie) return nullptr;
    if (auto* boss = dynamic_cast<Boss*>(opponent); boss && boss->isDie) return nullptr;
    return opponent;
}

// The head's centre, else the body's, else the opponent itself.
std::optional<engine::Vec3> AutoPlayer::TargetPoint(engine::Component& opponent) {
    const engine::GameObject& object = opponent.gameObject();
    if (auto head = ColliderCentre(object, "Head")) return head;
    if (auto body = ColliderCentre(object, "Body")) return body;
    return object.Position();
}

float AutoPlayer::SwingSeconds(const GunController& gun) {
    const float angle = gun.angle;
    const float up = static_cast<float>(gun.gunData.speedOfUpRotationNum);
    const float down = static_cast<float>(gun.gunData.speedOfDownRotationNum);
    if (angle <= 0 || up <= 0 || down <= 0) return DEFAULT_SWING_SECONDS;
    return angle / up + angle / down;
}

bool AutoPlayer::WatchAd() {
    const engine::GameObject* screen = engine().FindObject(AD_SCREEN);
    if (!screen || !screen->ActiveInHierarchy() || screen->IsDestroyPending()) return false;
    const auto* view = screen->GetComponent<adnet::AdScreenView>();
    const bool done = !view || !view->IsVideo() || view->PlayedToEnd();
    if (done && ButtonShown(AD_CLOSE_BUTTON)) {
        engine().GetInput().QueueClick(AD_CLOSE_BUTTON);
        popUpWait_ = POPUP_CLICK_FRAMES;
    }
    return true;
}

bool AutoPlayer::ClosePopUp() {
    if (popUpWait_ > 0) {
        --popUpWait_;
        return true;
    }
    if (WatchAd()) return true;
    for (const char* path : CLOSE_BUTTONS) {
        if (!ButtonShown(path)) continue;
        engine().GetInput().QueueClick(path);
        popUpWait_ = POPUP_CLICK_FRAMES;
        return true;
    }
    return false;
}

bool AutoPlayer::ButtonShown(const char* path) const {
    const engine::GameObject* button = engine().FindObject(path);
    return button && button->ActiveInHierarchy() && !button->IsDestroyPending();
}

}  // namespace game
