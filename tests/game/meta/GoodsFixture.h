/*
 * Builds on the play scene for tests of the gun shop and the wardrobe. The constructor swaps in an
 * ad component that the tests can inspect, and the helpers turn item ids into tile paths, click
 * through the input queue and read the results back from the save or from labels.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/meta/OutfitsCtrl.h"
#include "game/meta/ShopCtrl.h"
#include "game/sdk/SDKCtrl.h"
#include "game/ui/UIController.h"
#include "tests/game/PlayFixture.h"
#include "tests/game/RecordingAds.h"

namespace game::test {

// The game scene with an ad network that grants every video, and the gun
// shop and the wardrobe opened and clicked as a player does.
class GoodsTest : public PlayTest {
protected:
    static constexpr const char* SHOP_PAGES = "UINode/ShopView/ScrollViewP/ScrollView/";
    static constexpr const char* WARDROBE_PAGES = "UINode/OutfitsView/ScrollViewP/ScrollView/";

    // The base class has built the scene by the time the body runs, so SDKCtrl's instance can be
    // used there. Passing a store lets a test start from saved values.
    explicit GoodsTest(std::unique_ptr<engine::KeyValueStore> store = nullptr) : PlayTest(7, kFrame, std::move(store)) {
        InstallAds();
    }

    RecordingAds& InstallAds() {
        engine::GameObject& holder = engine.CreateObject("ads");
        auto& ads = holder.AddComponent<RecordingAds>();
        // SDKCtrl and ads_ must name the same component, otherwise Ads() would show a different
        // one from the one the game calls.
        SDKCtrl::_instance->audienceWork = &ads;
        ads_ = &ads;
        return ads;
    }
    RecordingAds& Ads() { return *ads_; }
    ShopCtrl& Shop() { return *ShopCtrl::_instance; }
    OutfitsCtrl& Wardrobe() { return *OutfitsCtrl::_instance; }

    // Ids start at 1 with nine tiles to a page: gun 9 gives (9 - 1) / 9 = 0, gun 10 gives page 1.
    static std::string GunTile(int id) {
        return std::string(SHOP_PAGES) + "Page" + std::to_string((id - 1) / 9) + "/Gun" + std::to_string(id);
    }
    static std::string OutfitTile(int id) {
        return std::string(WARDROBE_PAGES) + "Page" + std::to_string((id - 1) / 9) + "/Outfit" + std::to_string(id);
    }
    void Click(const std::string& path) {
        // The click is only queued here; the frame that follows delivers it.
        engine.GetInput().QueueClick(path);
        Frame();
    }
    void OpenShop() {
        Click("UINode/StartView/BtnA/GUNSTOREBtn");
        RunFor(0.9);
    }
    void OpenWardrobe() {
        Click("UINode/StartView/BtnA/OUTFITSBtn");
        RunFor(0.9);
    }
    // Every gun of page 0 owned but those listed (gun 1 equipped).
    void LockOnFirstPage(std::initializer_list<int> locked) {
        for (int id = 2; id <= 9; ++id) Save().SetGunGoodsAData(id, DataConfig::HAVE);
        // Runs after the loop above, so the listed guns end up locked.
        for (int id : locked) Save().SetGunGoodsAData(id, DataConfig::NO_HAVE);
    }
    // The saved list counts from 0, so id 1 is at index 0; an id of 0 would read before its start.
    int GunState(int id) { return Save().GunGoodsAData()[id - 1]; }
    int OutfitState(int id) { return Save().OutfitsGoodsAData()[id - 1]; }
    std::string Text(const std::string& path) {
        engine::GameObject* object = engine.FindObject(path);
        auto* label = object ? object->GetComponent<engine::Label>() : nullptr;
        return label ? label->Text() : "<none>";
    }

private:
    RecordingAds* ads_ = nullptr;
};

}  // namespace game::test
