#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace game {

// The ad facade: banner, interstitials and rewarded videos. Its network
// arrives with the ads work; play already asks it by placement name.
class AudienceWork : public engine::Component {
public:
    virtual void ShowInterstitial(std::function<void()> onSuccess, const std::string& type) = 0;
    virtual void ShowReward(std::function<void()> onSuccess, const std::string& type) = 0;
    virtual void BannerState(bool show) = 0;
};

}  // namespace game
