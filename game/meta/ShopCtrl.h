#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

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

    // The gun last won outside the shop, so its tile can be marked new.
    int NewGunNum() const { return newGunNum; }
    void SetNewGunNum(int value) { newGunNum = value; }

    int newGunNum = 0;
    // The scrolling page of gun tiles; dialogs over the shop hide it. Null until the page exists.
    engine::Handle<engine::GameObject> scrollView;
};

}  // namespace game
