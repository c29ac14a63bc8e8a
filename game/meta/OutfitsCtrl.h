#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

// The outfits wardrobe; its pages, tiles and trials arrive with its own work.
class OutfitsCtrl : public engine::Component {
public:
    void initOutfitsGoodsItem() {}
    void TestingNewUnlockOutfits() {}
    bool TestStartViewRedDot() { return false; }
    float GetProgressValue() { return 0; }
    // The tile of an outfit; null while there are no tiles.
    engine::GameObject* GetOutfitsItem(int /*outfitsID*/) { return nullptr; }
    void ShowOpenAinima() {}
    void ShowCloseAinima() {}

    // The tile of the outfit on trial.
    engine::Handle<engine::GameObject> ExperienceOutfitsItem;
};

}  // namespace game
