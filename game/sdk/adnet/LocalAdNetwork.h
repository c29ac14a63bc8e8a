#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/PauseHold.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/config/GameSettings.h"
#include "game/sdk/adnet/AdNetwork.h"
#include "game/sdk/adnet/AdTimeline.h"
#include "game/sdk/adnet/LocalAdSlot.h"

namespace engine {
class Engine;
}

namespace game::adnet {

// An ad network that runs inside the game: loads take `loadDelaySeconds` and
// succeed with probability `fillRate`; a shown interstitial or video takes
// over the screen with its own view, and the application is paused from the
// moment it opens until the player is back (after the close and its events),
// as a phone pauses it for the SDK's own screen: no game time passes under an
// ad. A banner is a strip at the bottom of the screen. Everything here runs on
// unscaled time, so ads count down while the game is paused or frozen, and
// every event is sent from this component's frame update.
class LocalAdNetwork : public engine::Component, public AdNetwork {
public:
    static constexpr const char* SCREEN_TEMPLATE = "Prefabs/Ads/AdScreen";
    static constexpr const char* BANNER_TEMPLATE = "Prefabs/Ads/AdBanner";

    // "ad watch" (the ad on screen plays to its end at once) and "ad close"
    // (it is closed now; a video closed this way earns nothing).
    static void RegisterCommands(engine::Engine& engine);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Settings other than the data folder's (tests, a debug menu).
    void SetSettings(const AdSettings& settings);
    const AdSettings& Settings() const { return settings_; }

    void Initialize(const std::string& appId) override;
    std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, BannerPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;

    // The full-screen ad on screen: played to its end, or closed as it is now.
    // False when there is none.
    bool WatchToEnd();
    bool CloseNow();
    bool ShowingFullScreen() const { return showing_.has_value(); }
    bool BannerOnScreen() const;

    // Used by the ad objects.
    void Adopt(std::shared_ptr<LocalAdSlot> slot);
    void StartLoad(const std::shared_ptr<LocalAdSlot>& slot);
    void Discard(const std::shared_ptr<LocalAdSlot>& slot);
    void Present(const std::shared_ptr<LocalAdSlot>& slot);

private:
    struct Showing {
        std::shared_ptr<LocalAdSlot> slot;
        AdTimeline timeline;
        double openedAt = 0;
        bool rewardEarned = false;
    };

    double Now() const;
    // Queues an event of a slot for the next update; it is dropped if the ad
    // has been destroyed by then.
    void Post(const std::shared_ptr<LocalAdSlot>& slot, std::function<void(const AdListener&)> send);
    // The pause starts as the ad opens; the resume is posted after the close's events.
    void PauseForAd();
    void PostResume();
    void CompleteLoads();
    void DeliverPosted();
    bool Fills();

    void Open(const std::shared_ptr<LocalAdSlot>& slot);
    void TapBanner();
    // Ends the full-screen ad; `watched` plays a video to its end first.
    void Close(bool watched);
    void TickShowing();
    void RefreshScreen();
    void RefreshBanner();
    engine::GameObject* UiNode() const;
    std::shared_ptr<LocalAdSlot> BannerToShow() const;

    AdSettings settings_;
    bool settingsGiven_ = false;
    std::string appId_;
    std::vector<std::shared_ptr<LocalAdSlot>> slots_;
    std::vector<std::function<void()>> posted_;
    std::optional<Showing> showing_;
    engine::Handle<engine::GameObject> screen_;
    engine::Handle<engine::GameObject> banner_;
    bool missingTemplateTold_ = false;
    // Kept from the opening of a full-screen ad until the resume is delivered.
    engine::PauseHold adPause_;
};

}  // namespace game::adnet
