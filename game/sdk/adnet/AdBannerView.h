#pragma once
#include <functional>

#include "engine/scene/Component.h"

namespace game::adnet {

// The banner strip; a tap on it opens the advertiser's page.
class AdBannerView : public engine::Component {
public:
    void Awake() override;
    // Bound to the strip's button.
    void Click();

    std::function<void()> onTap;
};

}  // namespace game::adnet
