// Start-up, the banner and interstitials. Rewarded videos: AdmobAudienceReward.cpp.
#include "game/sdk/AdmobAudience.h"

#include "engine/core/Log.h"
#include "game/sdk/AdAttribution.h"

namespace game {

void AdmobAudience::InitAudience() {
    adnet::AdNetwork* network = Network();
    if (!network) return;
    network->Initialize(ADMOB_APP_ID);
    // The video waits for its first request.
    PreloadInterstitial();
    LoadBanner();
}

void AdmobAudience::BannerState(bool show) {
    BannerNoUI = !show;
    if (!bannerView) return;
    if (show) {
        bannerView->Show();
    } else {
        bannerView->Hide();
    }
}

void AdmobAudience::LoadBanner() {
    adnet::AdNetwork* network = Network();
    if (bannerView || !network) return;
    bannerView = network->CreateBanner(BANNER_PLACEMENT_ID, adnet::BannerPosition::Bottom);
    engine::Handle<AdmobAudience> self(this);
    adnet::AdListener listener;
    listener.onLoaded = [self] {
        if (self) self->OnBannerLoaded();
    };
    listener.onFailedToLoad = [self](const std::string& message) {
        if (self) self->OnBannerFailedLoad(message);
    };
    listener.onOpening = [self] {
        if (self) self->OnBannerClick();
    };
    listener.onClosed = [self] {
        if (self) self->OnBannerReturned();
    };
    bannerView->SetListener(std::move(listener));
    bannerView->Load();
}

void AdmobAudience::OnBannerLoaded() {
    engine::Log::Info("banner load");
    // A banner that arrives while a side screen is open stays hidden.
    if (BannerNoUI && bannerView) bannerView->Hide();
}

void AdmobAudience::OnBannerFailedLoad(const std::string& /*err*/) {
    // No retry: the next banner comes with the next LoadBanner.
    bannerView.reset();
}

void AdmobAudience::OnBannerClick() {}

void AdmobAudience::OnBannerReturned() {
    // The player came back from the advertiser: a fresh banner replaces the old one.
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    LoadBanner();
    OnBannerClosed();
}

void AdmobAudience::OnBannerClosed() {}

void AdmobAudience::PreloadInterstitial() {
    adnet::AdNetwork* network = Network();
    if (interstitialAd || !network) return;
    interstitialAd = network->CreateInterstitial(INTERSTITIAL_PLACEMENT_ID);
    engine::Handle<AdmobAudience> self(this);
    adnet::AdListener listener;
    listener.onLoaded = [self] {
        engine::Log::Info("插屏加载成功");
        if (self) self->OnInterstitialLoaded();
    };
    listener.onFailedToLoad = [self](const std::string& message) {
        engine::Log::Info("插屏加载失败");
        if (self) self->OnInterstitialFailLoaded(message);
    };
    listener.onOpening = [self] {
        engine::Log::Info("插屏load成功，点击显示插屏");
        if (self) self->OnInterstitialClick();
    };
    listener.onClosed = [self] {
        engine::Log::Info("关闭插屏");
        if (self) self->OnInterstitialReturned();
    };
    interstitialAd->SetListener(std::move(listener));
    interstitialAd->Load();
}

void AdmobAudience::OnInterstitialLoaded() {}

void AdmobAudience::OnInterstitialFailLoaded(const std::string& /*err*/) {
    // The next ShowInterstitial starts a new load.
    interstitialAd.reset();
}

void AdmobAudience::OnInterstitialStart() {}

void AdmobAudience::OnInterstitialShow() {}

void AdmobAudience::OnInterstitialClick() {}

void AdmobAudience::OnInterstitialReturned() {
    if (interstitialAd) interstitialAd->Destroy();
    OnInterstitialClose();
}

void AdmobAudience::OnInterstitialClose() {
    if (ShowInterstitialSuccess) ShowInterstitialSuccess();
    interstitialAd.reset();
    PreloadInterstitial();
}

void AdmobAudience::ShowInterstitial(std::function<void()> onSuccess, const std::string& type) {
    AdAttribution::Start("chaping_" + type);
    if (interstitialAd && interstitialAd->IsLoaded()) {
        ShowInterstitialSuccess = std::move(onSuccess);
        AdAttribution::Watched();
        interstitialAd->Show();
        return;
    }
    // Not ready: the caller goes on as if the ad had been seen.
    if (onSuccess) onSuccess();
    AdAttribution::Fail();
    if (!interstitialAd) PreloadInterstitial();
}

}  // namespace game
