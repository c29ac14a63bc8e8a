#pragma once
#include "engine/scene/Component.h"

namespace game {

// The gun shop; its pages and tiles arrive with the shop's own work.
class ShopCtrl : public engine::Component {
public:
    void initGunGoodsItem() {}
    void TestingNewUnlockGun() {}
    bool TestStartViewRedDot() { return false; }
    float GetProgressValue() { return 0; }
    void ShowOpenAinima() {}
    void ShowCloseAinima() {}
};

}  // namespace game
