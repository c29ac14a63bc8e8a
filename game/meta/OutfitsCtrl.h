#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

// The outfits wardrobe; its pages, tiles and trials arrive with its own work.
class OutfitsCtrl : public engine::Component {
public:
    void initOutfitsGoodsItem() {}
    void TestingNewUnlockOutfits() {}
    // Looks again once a message has been read; may open the next message.
    void WaitTestingNewUnlockOutfits() {}
    bool TestStartViewRedDot() { return false; }
    float GetProgressValue() { return 0; }
    // The tile of an outfit; null while there are no tiles.
    engine::GameObject* GetOutfitsItem(int /*outfitsID*/) { return nullptr; }
    void ShowOpenAinima() {}
    void ShowCloseAinima() {}

    // The tile of the outfit on trial.
    engine::Handle<engine::GameObject> ExperienceOutfitsItem;
    // The scrolling page of outfit tiles; dialogs over the wardrobe hide it. Null until the page exists.
    engine::Handle<engine::GameObject> scrollView;
};

}  // namespace game
