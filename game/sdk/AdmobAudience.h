#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/sdk/AudienceWork.h"
#include "game/sdk/adnet/AdNetwork.h"

namespace game {

// The facade over the ad network. Each kind of ad has at most one ad object at
// a time: none before its first load, after a failed load and after it was
// closed (a new load then starts at once). The reward of a video is never
// granted from the network's close event: it waits for the application to
// come back to the foreground, and only if the network reported it earned.
class AdmobAudience : public AudienceWork {
public:
    void InitAudience() override;
    void LoadBanner() override;
    void PreloadInterstitial() override;
    void PreloadReward() override;
    void ShowInterstitial(std::function<void()> onSuccess, const std::string& type) override;
    void ShowReward(std::function<void()> onSuccess, const std::string& type) override;
    void OnBannerLoaded() override;
    void OnBannerFailedLoad(const std::string& err) override;
    void OnBannerClick() override;
    void OnBannerClosed() override;
    void OnInterstitialLoaded() override;
    void OnInterstitialFailLoaded(const std::string& err) override;
    void OnInterstitialStart() override;
    void OnInterstitialShow() override;
    void OnInterstitialClick() override;
    void OnInterstitialClose() override;
    void OnRewardStart() override;
    void OnRewardShow() override;
    void OnRewardLoadFail(const std::string& err) override;
    void OnRewardCancel() override;
    void OnRewardClick() override;
    void OnRewardLoaded() override;
    void OnRewardSuccess() override;
    void BannerState(bool show) override;

    void OnApplicationPause(bool paused) override;

    std::unique_ptr<adnet::BannerAd> bannerView;
    std::unique_ptr<adnet::RewardedAd> rewardedAd;
    std::unique_ptr<adnet::InterstitialAd> interstitialAd;
    // Work for the next time the application resumes.
    std::function<void()> onEnableAdsCallback;
    bool BannerNoUI = false;
    std::function<void()> ShowInterstitialSuccess;
    std::function<void()> ShowRewardSuccess;
    // The video being shown has earned its reward.
    bool adFinish = false;
    // Placement of the last rewarded request.
    std::string rewardstring;

private:
    void OnBannerReturned();
    void OnInterstitialReturned();
    void OnRewardReturned();
};

}  // namespace game
