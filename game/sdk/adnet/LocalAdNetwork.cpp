#include "game/sdk/adnet/LocalAdNetwork.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/sdk/adnet/LocalAds.h"

namespace game::adnet {

using State = LocalAdSlot::State;

// Settings given through SetSettings before Awake win over the configured ones.
void LocalAdNetwork::Awake() {
    if (!settingsGiven_) settings_ = GameSettings::Of(engine()).ads;
}

void LocalAdNetwork::OnDestroy() {
    // Nothing may reach a listener once the network is gone.
    for (auto& slot : slots_) slot->state = State::Destroyed;
    slots_.clear();
    posted_.clear();
    showing_.reset();
    // Gone with its ad on screen: the player is back in the game.
    adPause_.Release();
}

// An ad already on screen keeps its durations and a running load its due time, but the fill rate
// is read when a load completes.
void LocalAdNetwork::SetSettings(const AdSettings& settings) {
    settings_ = settings;
    settingsGiven_ = true;
}

void LocalAdNetwork::Initialize(const std::string& appId) {
    appId_ = appId;
    engine::Log::Info("LocalAdNetwork: started for " + appId);
}

std::unique_ptr<BannerAd> LocalAdNetwork::CreateBanner(const std::string& unitId, BannerPosition /*position*/) {
    // The strip always sits at the bottom: the game asks for nothing else.
    return std::make_unique<LocalBannerAd>(*this, unitId);
}

std::unique_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitial(const std::string& unitId) {
    return std::make_unique<LocalInterstitialAd>(*this, unitId);
}

std::unique_ptr<RewardedAd> LocalAdNetwork::CreateRewarded(const std::string& unitId) {
    return std::make_unique<LocalRewardedAd>(*this, unitId);
}

// Slots stay in order of creation, which BannerToShow relies on to find the newest.
void LocalAdNetwork::Adopt(std::shared_ptr<LocalAdSlot> slot) {
    slots_.push_back(std::move(slot));
}

void LocalAdNetwork::StartLoad(const std::shared_ptr<LocalAdSlot>& slot) {
    if (slot->state != State::Idle) return;
    slot->state = State::Loading;
    // A negative delay counts as zero; such a load completes at the next CompleteLoads.
    slot->loadDue = Now() + std::max(0.0, settings_.loadDelaySeconds);
}

void LocalAdNetwork::Discard(const std::shared_ptr<LocalAdSlot>& slot) {
    slot->state = State::Destroyed;
    std::erase(slots_, slot);
    if (showing_ && showing_->slot == slot && !engine().IsShuttingDown()) {
        // Taken away while on screen: the player is simply back in the game.
        showing_.reset();
        if (engine::GameObject* screen = screen_.Get()) engine().Destroy(*screen);
        PostResume();
    }
}

// A refused show leaves the slot's state alone, so a loaded ad turned away because another is on
// screen can be shown later.
void LocalAdNetwork::Present(const std::shared_ptr<LocalAdSlot>& slot) {
    const char* problem = nullptr;
    if (showing_) {
        problem = "another ad is on screen";
    } else if (slot->state != State::Loaded) {
        problem = "the ad is not loaded";
    }
    if (problem) {
        const std::string message = problem;
        Post(slot, [message](const AdListener& l) {
            if (l.onFailedToShow) l.onFailedToShow(message);
        });
        return;
    }
    slot->state = State::Showing;
    Open(slot);
}

double LocalAdNetwork::Now() const {
    return engine().Time().UnscaledTime();
}

void LocalAdNetwork::Post(const std::shared_ptr<LocalAdSlot>& slot, std::function<void(const AdListener&)> send) {
    // The queued function shares ownership of the slot, so the state check is valid even after the
    // ad object has gone.
    posted_.push_back([slot, send = std::move(send)] {
        if (slot->state == State::Destroyed) return;
        // A copy: the listener may destroy its ad, and the slot's listener with it.
        const AdListener listener = slot->listener;
        send(listener);
    });
}

void LocalAdNetwork::PauseForAd() {
    // At once, not with the posted events: the frame after the show already
    // runs without game time.
    if (!adPause_.Held()) adPause_ = engine().HoldApplicationPause();
}

void LocalAdNetwork::PostResume() {
    engine::Handle<LocalAdNetwork> self(this);
    posted_.push_back([self] {
        LocalAdNetwork* network = self.Get();
        // Another ad shown since keeps the game paused.
        if (network && !network->showing_) network->adPause_.Release();
    });
}

bool LocalAdNetwork::Fills() {
    // Certain answers take no draw, so a full fill rate leaves the game's
    // random sequence as it would be without ads.
    if (settings_.fillRate >= 1) return true;
    // Written as a negation so that NaN also means no fill.
    if (!(settings_.fillRate > 0)) return false;
    // At a rate of 0.25 a draw of 0.2 fills and one of 0.6 does not.
    return engine().Rng().Value() < settings_.fillRate;
}

void LocalAdNetwork::CompleteLoads() {
    const double now = Now();
    for (const auto& slot : slots_) {
        // The small tolerance keeps rounding in the time sum from delaying a load by a frame.
        if (slot->state != State::Loading || now + 1e-9 < slot->loadDue) continue;
        if (Fills()) {
            slot->state = State::Loaded;
            // A banner shows itself as it arrives; whoever wanted it hidden hides it again.
            if (slot->kind == AdKind::Banner) slot->visible = true;
            // Only queues, so no listener can change slots_ while this loop walks it.
            Post(slot, [](const AdListener& l) {
                if (l.onLoaded) l.onLoaded();
            });
        } else {
            // Back to Idle, so StartLoad accepts another try.
            slot->state = State::Idle;
            Post(slot, [](const AdListener& l) {
                if (l.onFailedToLoad) l.onFailedToLoad("No fill");
            });
        }
    }
}

void LocalAdNetwork::DeliverPosted() {
    // Events posted while these run wait for the next update.
    std::vector<std::function<void()>> due;
    due.swap(posted_);
    for (auto& send : due) send();
}

// Loads complete before delivery, so their results go out in the same update. An ad shown by a
// listener is ticked and drawn in this update too, while events from TickShowing wait for the next
// one.
void LocalAdNetwork::Update() {
    CompleteLoads();
    DeliverPosted();
    TickShowing();
    RefreshScreen();
    RefreshBanner();
}

void LocalAdNetwork::Open(const std::shared_ptr<LocalAdSlot>& slot) {
    showing_.emplace(Showing{slot, AdTimeline(slot->kind, settings_), Now(), false});
    RefreshScreen();
    PauseForAd();
    Post(slot, [](const AdListener& l) {
        if (l.onOpening) l.onOpening();
    });
}

void LocalAdNetwork::TapBanner() {
    if (showing_) return;
    std::shared_ptr<LocalAdSlot> slot = BannerToShow();
    if (slot) Open(slot);
}

void LocalAdNetwork::Close(bool watched) {
    if (!showing_) return;
    Showing ended = std::move(*showing_);
    showing_.reset();
    if (engine::GameObject* screen = screen_.Get()) engine().Destroy(*screen);
    screen_.Reset();
    const std::shared_ptr<LocalAdSlot>& slot = ended.slot;
    if (slot->kind == AdKind::Rewarded && watched && !ended.rewardEarned) {
        Post(slot, [](const AdListener& l) {
            if (l.onEarnedReward) l.onEarnedReward();
        });
    }
    // A full-screen ad is spent once shown; a banner stays loaded.
    if (slot->state == State::Showing) slot->state = State::Idle;
    Post(slot, [](const AdListener& l) {
        if (l.onClosed) l.onClosed();
    });
    PostResume();
}

bool LocalAdNetwork::WatchToEnd() {
    if (!showing_) return false;
    Close(true);
    return true;
}

bool LocalAdNetwork::CloseNow() {
    if (!showing_) return false;
    Close(false);
    return true;
}

// A finished video earns its reward but stays open until closed; only an interstitial ends by
// itself.
void LocalAdNetwork::TickShowing() {
    if (!showing_) return;
    const double elapsed = Now() - showing_->openedAt;
    if (showing_->timeline.RewardReached(elapsed) && !showing_->rewardEarned) {
        showing_->rewardEarned = true;
        Post(showing_->slot, [](const AdListener& l) {
            if (l.onEarnedReward) l.onEarnedReward();
        });
    }
    // Must come last: Close empties showing_.
    if (showing_->timeline.EndsItself(elapsed)) Close(true);
}

}  // namespace game::adnet
