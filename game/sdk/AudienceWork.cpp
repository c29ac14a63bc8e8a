/*
 * Copies the ad identifiers from the settings, finds the ad network on the facade's own object and
 * can put up a test banner through it.
 */
#include "game/sdk/AudienceWork.h"

#include "game/config/GameSettings.h"
#include "game/sdk/adnet/LocalAdNetwork.h"

namespace game {

void AudienceWork::Awake() {
    const AdSettings& ads = GameSettings::Of(engine()).ads;
    ADMOB_APP_ID = ads.admobAppId;
    BANNER_PLACEMENT_ID = ads.bannerPlacementId;
    REWARD_PLACEMENT_ID = ads.rewardPlacementId;
    INTERSTITIAL_PLACEMENT_ID = ads.interstitialPlacementId;
    if (!Network()) gameObject().AddComponent<adnet::LocalAdNetwork>();
}

// The first component that implements the interface wins.
adnet::AdNetwork* AudienceWork::Network() const {
    for (const auto& component : gameObject().Components()) {
        if (auto* network = component->As<adnet::AdNetwork>()) return network;
    }
    return nullptr;
}

void AudienceWork::GetTestDevice() {
    adnet::AdNetwork* network = Network();
    if (!network) return;
    network->Initialize(ADMOB_APP_ID);
    // An earlier test banner is taken down first, so repeated calls do not stack banners.
    if (testBannerView) testBannerView->Destroy();
    testBannerView = network->CreateBanner(TEST_BANNER_ID, adnet::BannerPosition::Bottom);
    testBannerView->Load();
}

}  // namespace game
