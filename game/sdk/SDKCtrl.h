#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "game/InstanceHandle.h"
#include "game/sdk/AudienceWork.h"

namespace game {

// The rewarded-video dispatcher on the resident object: it owns the one ad
// facade of the process and makes the four ready-made requests the tip box's
// video button is bound to.
class SDKCtrl : public engine::Component {
public:
    static inline engine::Handle<SDKCtrl> _instance;
    // Whether the gun shop's and the outfits screen's interstitial was already
    // asked for in this process (never saved).
    static inline bool isShowShopGunInterstitialAd = false;
    static inline bool isShowShowOutfitsInterstitialAd = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override { ReleaseInstance(_instance, this); }

    void HelmetBtnEncourage();
    void DownBoxGunEncourage();
    void CoinBtnEncourage();
    void TreasureBoxEncourage();

    // The facade, made at set-up unless one is assigned.
    engine::Handle<AudienceWork> audienceWork;

private:
    void Reward(std::function<void()> action, const std::string& placement);
};

}  // namespace game
