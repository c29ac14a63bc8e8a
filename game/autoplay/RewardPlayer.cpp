/*
 * Earns rewards by reading which screen is up and queueing at most one click per step. Each step
 * first compares a snapshot of the reward counters with the previous one and books the gains in a
 * tally, then hands over to the first path with something to do: an offer box, the lucky draw, the
 * goals and wheel before a run, or the offer buttons during it. A true result means busy; false
 * leaves the frame to the caller. Tries are counted per scene, while the tally and the video
 * spacing carry across scenes.
 */
#include "game/autoplay/RewardPlayer.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "game/combat/GunController.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/meta/AchievementCtrl.h"
#include "game/meta/LuckdrawCtrl.h"
#include "game/meta/TreasureBoxCtrl.h"
#include "game/meta/TurntableCtrl.h"
#include "game/run/GameController.h"
#include "game/ui/MessageBox.h"

namespace game {
namespace {

constexpr const char* kAdScreen = "UINode/AdScreen";
constexpr const char* kStartButton = "UINode/StartView/BtnA/TapGameBtn";
// Claims, tab changes and screen changes on the goal screens in one scene.
constexpr int kGoalClickBudget = 3 * 17 + 12;
// Limits the clicks on the spin button in one scene; opening and closing the wheel is not counted.
constexpr int kWheelClickBudget = 6;
constexpr int kTreasureOffers = 2;

// The tip box uses the same button path for different offers, so the name of its first click
// action tells them apart. A missing button or an empty click list gives an empty string.
std::string FirstAction(const engine::GameObject* button) {
    const auto* b = button ? button->GetComponent<engine::Button>() : nullptr;
    return b && !b->onClick.empty() ? b->onClick.front().operation : std::string();
}

int ClaimedFlags(GameSave& save) {
    int count = 0;
    for (const auto* flags : {&save.KillNumAReceiveData(), &save.HeadShotAReceiveData(), &save.LevelAReceiveData()}) {
        for (int flag : *flags) count += flag == 1 ? 1 : 0;
    }
    return count;
}

}  // namespace

bool RewardPlayer::Shown(engine::Engine& engine, const std::string& path) const {
    const engine::GameObject* object = engine.FindObject(path);
    return object && object->ActiveInHierarchy() && !object->IsDestroyPending();
}

// Always returns true, so a path can end with this call and report itself busy. After a click in
// frame 10, frames 11 and 12 only count `wait_` down, and frame 13 may click again.
bool RewardPlayer::Click(engine::Engine& engine, const std::string& path) {
    engine.GetInput().QueueClick(path);
    wait_ = CLICK_FRAMES;
    return true;
}

// `askedAt_` is shared by the offer, draw and wheel paths; a negative value means nothing was
// asked for yet.
bool RewardPlayer::Retrying(engine::Engine& engine) const {
    return askedAt_ >= 0 && engine.Time().Time() - askedAt_ < RETRY_SECONDS;
}

RewardPlayer::Snapshot RewardPlayer::Look(engine::Engine&) const {
    Snapshot s;
    if (GameSave* save = GameSave::_instance.Get()) {
        s.helmetsGained = save->GainHelmetNumOfInnings();
        s.points = save->AchievementNum();
        s.claimed = ClaimedFlags(*save);
    }
    if (TreasureBoxCtrl* box = TreasureBoxCtrl::_instance.Get()) s.treasureReceived = box->IsReceive();
    if (auto* wheel = TurntableCtrl::_instance.Get()) s.spinsLeft = wheel->SpinsLeft();
    if (LuckdrawCtrl* draw = LuckdrawCtrl::Instance()) s.drawWon = static_cast<int>(draw->Won().size());
    return s;
}

void RewardPlayer::OnNewScene(engine::Engine& engine) {
    // Totals already in the save become the baseline, so they are not booked as new earnings. The
    // draw and the treasure box are set back to nothing instead, so a prize already there at the
    // first look still counts.
    last_ = Look(engine);
    last_.drawWon = 0;
    last_.treasureReceived = false;
    wait_ = 0;
    askedAt_ = -1;
    offerBox_ = {};
    offerTries_ = 0;
    drawTries_ = 0;
    wheelTries_ = 0;
    goalClicks_ = 0;
    helmetAsked_ = false;
    treasureAsked_ = 0;
}

// What changed since the last frame, put down to the path that pays it.
void RewardPlayer::Count(engine::Engine& engine) {
    const Snapshot now = Look(engine);
    if (now.helmetsGained > last_.helmetsGained) tally_.freeHelmets += now.helmetsGained - last_.helmetsGained;
    if (now.treasureReceived && !last_.treasureReceived) tally_.treasureCoins += TreasureBoxCtrl::REWARD_COINS;
    if (now.spinsLeft < last_.spinsLeft) {
        tally_.wheelSpins += last_.spinsLeft - now.spinsLeft;
        if (auto* wheel = TurntableCtrl::_instance.Get()) tally_.wheelCoins += wheel->LastAmount();
    }
    if (LuckdrawCtrl* draw = LuckdrawCtrl::Instance(); draw && now.drawWon > last_.drawWon) {
        // Only the entries added since the last look are booked: going from 1 prize to 2 reads
        // index 1 alone. A prize of 0 stands for a gun, any other value is an amount of coins.
        for (int i = last_.drawWon; i < now.drawWon; ++i) {
            const int prize = draw->Won()[static_cast<std::size_t>(i)];
            ++tally_.drawSpins;
            if (prize == 0) {
                ++tally_.drawGuns;
            } else {
                tally_.drawCoins += prize;
            }
        }
    }
    if (now.points > last_.points) tally_.goalPoints += now.points - last_.points;
    if (now.claimed > last_.claimed) tally_.goalsClaimed += now.claimed - last_.claimed;
    // A new draw starts its list of prizes afresh.
    last_ = now;
}

RewardTally RewardPlayer::TakeTally() {
    // `last_` stays as it is, so the next tally starts from the current totals and no gain is
    // booked twice.
    RewardTally taken = tally_;
    tally_ = {};
    return taken;
}

bool RewardPlayer::Step(engine::Engine& engine, GameController& game, bool startScreenTours) {
    if (scene_.Get() != &game) {
        scene_ = &game;
        OnNewScene(engine);
    }
    // Runs before any early return below, so rewards that arrive during a click wait, an ad or a
    // message box are booked too.
    Count(engine);
    if (wait_ > 0) {
        --wait_;
        return true;
    }
    // The bot watches ads and closes the message box itself.
    if (Shown(engine, kAdScreen)) return false;
    for (engine::GameObject* box : engine.FindAllWithTag(MessageBox::TAG)) {
        if (!box->IsDestroyPending()) return false;
    }
    if (TipBox(engine)) return true;
    // Any other pop-up is the bot's to close before the screens under it are used.
    if (Shown(engine, "UINode/TipBoxView")) return false;
    if (Draw(engine)) return true;
    // The wheel gets its turn only once the goals path has nothing left to click.
    if (!game.IsStartGame()) return startScreenTours && (Goals(engine) || Wheel(engine));
    return InPlay(engine, game);
}

// Announcements are read and closed; the helmet and treasure-box offers are taken.
bool RewardPlayer::TipBox(engine::Engine& engine) {
    if (!Shown(engine, TIP_FREE)) {
        // A box with an OK button and no close button is an announcement; one that can be closed
        // is left to the bot.
        if (Shown(engine, TIP_OK) && !Shown(engine, TIP_CLOSE)) return Click(engine, TIP_OK);
        return false;
    }
    engine::GameObject* free = engine.FindObject(TIP_FREE);
    const std::string action = FirstAction(free);
    if (action != "HelmetBtnEncourage" && action != "TreasureBoxEncourage") return false;
    engine::GameObject* box = free->Parent();
    // The box's id marks an offer already accepted. Its retries must skip the spacing test below,
    // because accepting it set `inPlayVideoAt_` and the test would now refuse the same offer.
    if (box->Id() != offerBox_) {
        // A new offer: taken only when a video in play is due, and a helmet only when it adds one.
        GunController* gun = GunController::_instance.Get();
        const bool fullHelmets =
            action == "HelmetBtnEncourage" && gun && gun->PlayerHelmetNum() >= DataConfig::HELMET_MAX;
        if (fullHelmets || !InPlayVideoDue(engine)) return false;
        offerBox_ = box->Id();
        offerTries_ = 0;
        askedAt_ = -1;
        inPlayVideoAt_ = engine.Time().UnscaledTime();
    }
    if (offerTries_ >= VIDEO_TRIES) return false;  // declined like any other offer
    if (Retrying(engine)) return true;
    ++offerTries_;
    askedAt_ = engine.Time().Time();
    return Click(engine, TIP_FREE);
}

bool RewardPlayer::InPlayVideoDue(engine::Engine& engine) const {
    // With a video taken at 40 s, the next is due from 160 s. A negative time means none was taken
    // yet, so the first is due at once.
    return inPlayVideoAt_ < 0 || engine.Time().UnscaledTime() - inPlayVideoAt_ >= IN_PLAY_VIDEO_SPACING;
}

// While the draw is open this returns true in each state, which keeps the other paths off the
// screens beneath it. After the first spin it asks for the second up to VIDEO_TRIES times in a
// scene, then leaves with the thank button.
bool RewardPlayer::Draw(engine::Engine& engine) {
    LuckdrawCtrl* draw = LuckdrawCtrl::Instance();
    if (!draw || !draw->IsOpen()) return false;
    const std::string view = DRAW_VIEW;
    switch (draw->STATE_LUCKDRAW) {
        case LuckdrawCtrl::STATE_Complet_First:
            if (drawTries_ < VIDEO_TRIES && Shown(engine, view + "/spinAgainBtn")) {
                if (Retrying(engine)) return true;
                ++drawTries_;
                askedAt_ = engine.Time().Time();
                return Click(engine, view + "/spinAgainBtn");
            }
            return Click(engine, view + "/thankBtn");
        case LuckdrawCtrl::STATE_Complet_Second:
            return Click(engine, view + "/okBtn");
        default:
            return true;  // a spin is running
    }
}

// Keeps no stage of its own: each call looks at which view is up and makes the one click that
// leads on, from the start screen to the rank view, the goal list, the right tab and a claim. With
// nothing left to claim, the same checks close the list and then the rank view.
bool RewardPlayer::Goals(engine::Engine& engine) {
    AchievementCtrl* goals = AchievementCtrl::Instance();
    if (!goals) return false;
    int page = -1;
    // Stops at the first page with something to claim: counts of 0, 2 and 1 give page 1. With
    // none, `page` stays -1.
    for (int p = 0; p < AchievementCtrl::PAGE_NUM && page < 0; ++p) page = AchievementCtrl::Claimable(p) > 0 ? p : -1;
    const bool more = page >= 0 && goalClicks_ < kGoalClickBudget;
    const std::string list = GOALS_VIEW;
    const std::string rank = RANK_VIEW;
    if (Shown(engine, list)) {
        if (!more) return Click(engine, list + "/CloseBtn");
        ++goalClicks_;
        if (goals->hAKNowPage != page) return Click(engine, list + "/ToggleA/Tab" + std::to_string(page));
        for (int row = 0; row < AchievementCtrl::RowCount(); ++row) {
            if (!AchievementCtrl::IsMet(page, row) || AchievementCtrl::IsClaimed(page, row)) continue;
            return Click(engine, list + "/ScrollView/Row" + std::to_string(row) + "/RevicedBtn");
        }
        // Reached when the page reports a claim but no row qualifies. The rank view may then open
        // the list again, and the click budget ends that loop.
        return Click(engine, list + "/CloseBtn");
    }
    if (Shown(engine, rank)) {
        if (!more) return Click(engine, rank + "/CloseBtn");
        ++goalClicks_;
        return Click(engine, rank + "/HitAndKillBtn_1");
    }
    if (more && Shown(engine, kStartButton) && Shown(engine, ELITE_BUTTON)) {
        ++goalClicks_;
        return Click(engine, ELITE_BUTTON);
    }
    return false;
}

bool RewardPlayer::Wheel(engine::Engine& engine) {
    auto* wheel = TurntableCtrl::_instance.Get();
    if (!wheel) return false;
    const std::string view = WHEEL_VIEW;
    const bool more = wheel->SpinsLeft() > 0 && wheelTries_ < kWheelClickBudget;
    if (Shown(engine, view)) {
        if (wheel->IsTurntableRun()) return true;
        // Closing costs no try, so the bot can still leave the wheel after its budget is spent.
        if (!more) return Click(engine, view + "/CloseBtn");
        if (Retrying(engine)) return true;
        ++wheelTries_;
        askedAt_ = engine.Time().Time();
        return Click(engine, view + "/SpinBtn");
    }
    if (more && Shown(engine, kStartButton) && Shown(engine, WHEEL_BUTTON)) return Click(engine, WHEEL_BUTTON);
    return false;
}

bool RewardPlayer::InPlay(engine::Engine& engine, GameController& game) {
    GunController* gun = GunController::_instance.Get();
    // An offer is opened only when its video is due, since TipBox would turn it down otherwise.
    // The click here does not start the spacing; TipBox does so on accepting.
    if (game.IsGameOver() || !gun || !gun->IsAiming() || !InPlayVideoDue(engine)) return false;
    if (!helmetAsked_ && Shown(engine, HELMET_BUTTON)) {
        // Set on opening, not on success, so a helmet offer that was turned down is not opened
        // again in this scene.
        helmetAsked_ = true;
        return Click(engine, HELMET_BUTTON);
    }
    TreasureBoxCtrl* box = TreasureBoxCtrl::_instance.Get();
    if (treasureAsked_ < kTreasureOffers && box && !box->IsReceive() && Shown(engine, TREASURE_BUTTON)) {
        ++treasureAsked_;
        return Click(engine, TREASURE_BUTTON);
    }
    return false;
}

}  // namespace game
