/*
 * Stands in for the ad network in tests: a request for an ad or a banner state is appended to a
 * public list in call order, so a test can check what was asked for and when. A reward request
 * also succeeds on the spot, while the remaining callbacks do nothing.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/sdk/AudienceWork.h"

namespace game::test {

// An ad network that records what it was asked for and grants every video at once.
class RecordingAds : public AudienceWork {
public:
    // The success callback is dropped, so whoever passes one in is not called back.
    void ShowInterstitial(std::function<void()> /*onSuccess*/, const std::string& type) override {
        interstitials.push_back(type);
    }
    void ShowReward(std::function<void()> onSuccess, const std::string& type) override {
        rewards.push_back(type);
        // Runs inside the request, after the type is recorded, so the reward is granted before
        // ShowReward returns. Calling an empty std::function would throw, hence the check.
        if (onSuccess) onSuccess();
    }
    void BannerState(bool show) override { banner.push_back(show); }
    // The network's callbacks do not concern these tests.
    void InitAudience() override {}
    void LoadBanner() override {}
    void PreloadInterstitial() override {}
    void PreloadReward() override {}
    void OnBannerLoaded() override {}
    void OnBannerFailedLoad(const std::string&) override {}
    void OnBannerClick() override {}
    void OnBannerClosed() override {}
    void OnInterstitialLoaded() override {}
    void OnInterstitialFailLoaded(const std::string&) override {}
    void OnInterstitialStart() override {}
    void OnInterstitialShow() override {}
    void OnInterstitialClick() override {}
    void OnInterstitialClose() override {}
    void OnRewardStart() override {}
    void OnRewardShow() override {}
    void OnRewardLoadFail(const std::string&) override {}
    void OnRewardCancel() override {}
    void OnRewardClick() override {}
    void OnRewardLoaded() override {}
    void OnRewardSuccess() override {}

    std::vector<std::string> interstitials;
    std::vector<std::string> rewards;
    // One entry per call, so back() is the last state asked for.
    std::vector<bool> banner;
};

}  // namespace game::test
