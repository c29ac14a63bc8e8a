#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/sdk/adnet/AdNetwork.h"

namespace game {

// The ad facade: banner, interstitials and rewarded videos. Callers name a
// placement, which only feeds the attribution events; the facade itself
// treats every placement alike. The network it talks to is a component of
// its own object implementing adnet::AdNetwork (the local one unless another
// was put there first).
class AudienceWork : public engine::Component {
public:
    // A new facade on an object of its own that survives scene loads.
    template <class T>
    static T& Create(engine::Engine& engine) {
        engine::GameObject& object = engine.CreateObject("AudienceWork");
        engine.DontDestroyOnLoad(object);
        return object.AddComponent<T>();
    }

    // Reads the identifiers and makes sure there is a network.
    void Awake() override;

    // The operations in the network's order, every one for the implementation to give.
    virtual void InitAudience() = 0;
    virtual void LoadBanner() = 0;
    virtual void PreloadInterstitial() = 0;
    virtual void PreloadReward() = 0;
    virtual void ShowInterstitial(std::function<void()> onSuccess, const std::string& type) = 0;
    virtual void ShowReward(std::function<void()> onSuccess, const std::string& type) = 0;
    virtual void OnBannerLoaded() = 0;
    virtual void OnBannerFailedLoad(const std::string& err) = 0;
    virtual void OnBannerClick() = 0;
    virtual void OnBannerClosed() = 0;
    virtual void OnInterstitialLoaded() = 0;
    virtual void OnInterstitialFailLoaded(const std::string& err) = 0;
    virtual void OnInterstitialStart() = 0;
    virtual void OnInterstitialShow() = 0;
    virtual void OnInterstitialClick() = 0;
    virtual void OnInterstitialClose() = 0;
    virtual void OnRewardStart() = 0;
    virtual void OnRewardShow() = 0;
    virtual void OnRewardLoadFail(const std::string& err) = 0;
    virtual void OnRewardCancel() = 0;
    virtual void OnRewardClick() = 0;
    virtual void OnRewardLoaded() = 0;
    virtual void OnRewardSuccess() = 0;
    virtual void BannerState(bool show) = 0;

    // Starts the network and puts up a banner from the network's published
    // test unit, to check an install end to end. No flow of the game calls it.
    void GetTestDevice();

    // The local network's test banner unit.
    static constexpr const char* TEST_BANNER_ID = "ca-app-pub-0000000000000000/0000000000";

    std::string appId;
    // Settings of the build (the data folder's settings file), read at set-up.
    std::string ADMOB_APP_ID;
    std::string BANNER_PLACEMENT_ID;
    std::string REWARD_PLACEMENT_ID;
    std::string INTERSTITIAL_PLACEMENT_ID;

protected:
    // The network on this object; null only if it was taken away.
    adnet::AdNetwork* Network() const;

    // Only the test banner uses these; the implementation keeps its own.
    std::unique_ptr<adnet::BannerAd> testBannerView;
    std::unique_ptr<adnet::RewardedAd> testRewardedAd;
    std::unique_ptr<adnet::InterstitialAd> testInterstitialAd;
};

}  // namespace game
