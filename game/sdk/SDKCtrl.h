#pragma once
#include "engine/scene/Component.h"
#include "game/InstanceHandle.h"
#include "game/sdk/AudienceWork.h"

namespace game {

// The rewarded-video dispatcher on the resident object; holds the ad facade.
class SDKCtrl : public engine::Component {
public:
    static inline engine::Handle<SDKCtrl> _instance;
    static inline bool isShowShopGunInterstitialAd = false;
    static inline bool isShowShowOutfitsInterstitialAd = false;

    void Awake() override {
        ClaimInstance(_instance, this);
        // Pop-up buttons reach the rewarded videos by name.
        Expose("HelmetBtnEncourage", [this] { HelmetBtnEncourage(); });
        Expose("DownBoxGunEncourage", [this] { DownBoxGunEncourage(); });
        Expose("CoinBtnEncourage", [this] { CoinBtnEncourage(); });
        Expose("TreasureBoxEncourage", [this] { TreasureBoxEncourage(); });
    }
    void OnDestroy() override { ReleaseInstance(_instance, this); }

    void HelmetBtnEncourage() {}
    void DownBoxGunEncourage() {}
    void CoinBtnEncourage() {}
    void TreasureBoxEncourage() {}

    // None until the ads work provides one.
    engine::Handle<AudienceWork> audienceWork;
};

}  // namespace game
