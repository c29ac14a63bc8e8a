#pragma once
#include <functional>
#include <memory>
#include <string>

namespace game::adnet {

// What an ad object reports. Every event comes on the main loop, never from
// inside the call that caused it; an unset event is simply not sent.
struct AdListener {
    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    // The ad took over the screen (or, for a banner, the player tapped it).
    std::function<void()> onOpening;
    // The player is back in the game.
    std::function<void()> onClosed;
    // A rewarded video was watched far enough to earn its reward.
    std::function<void()> onEarnedReward;
    std::function<void(const std::string& message)> onFailedToShow;
};

// One ad of a unit: loaded once, shown at most once (a banner stays on screen
// until hidden or destroyed). Destroying it drops every event still to come.
class Ad {
public:
    virtual ~Ad() = default;
    virtual void SetListener(AdListener listener) = 0;
    // Starts a load; a second call while one runs or after it finished is ignored.
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Destroy() = 0;
};

class BannerAd : public Ad {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// Interstitials and rewarded videos take the whole screen while shown; a
// show of an ad that is not loaded reports a failure to show.
class InterstitialAd : public Ad {
public:
    virtual void Show() = 0;
};

class RewardedAd : public Ad {
public:
    virtual void Show() = 0;
};

enum class BannerPosition { Bottom, Top };

// An ad network SDK as the game uses it. A real SDK's binding or the local
// network implements it.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void Initialize(const std::string& appId) = 0;
    // Ads of the standard banner size.
    virtual std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, BannerPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
};

}  // namespace game::adnet
