/*
 * Builds a JSON snapshot of the loadout from the live game objects and the save. LoadoutState
 * gathers the pieces through the game controller, while small helpers read the two shop screens,
 * the info label and the gunman's sprite. A missing controller or save makes the whole result
 * null; a missing gun, shop or wardrobe only leaves its own keys out.
 */
#include "game/meta/LoadoutState.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/combat/GunController.h"
#include "game/data/GameSave.h"
#include "game/meta/GoodsLook.h"
#include "game/meta/GunGoodsItem.h"
#include "game/meta/OutfitsCtrl.h"
#include "game/meta/OutfitsGoodsItem.h"
#include "game/meta/ShopCtrl.h"
#include "game/run/GameController.h"

namespace game {
namespace {

// Tiles in front: the ones taken (selected or equipped) as the screen shows
// them, or will show them once its tiles are built.
template <class Screen>
nlohmann::json Taken(const Screen& screen, int state) {
    // Made an array explicitly: a default json value is null, so with no match the dump would show
    // null instead of [].
    nlohmann::json ids = nlohmann::json::array();
    // Item ids start at 1, so the last one, ITEM_NUM, is included.
    for (int id = 1; id <= goods::ITEM_NUM; ++id) {
        if (screen.TileState(id) == state) ids.push_back(id);
    }
    return ids;
}

nlohmann::json InfoText(engine::GameObject* label) {
    // A hidden label may still hold old text, so it counts as no text.
    if (!label || !label->ActiveInHierarchy()) return nullptr;
    const auto* text = label->GetComponent<engine::Label>();
    return text ? nlohmann::json(text->Text()) : nlohmann::json(nullptr);
}

nlohmann::json ShopState(ShopCtrl& shop) {
    return {{"open", shop.IsOpen()},
            {"page", shop.NowPageNum()},
            {"price", shop.UnLockRandomPrice()},
            {"drawing", shop.IsDrawing()},
            {"selected", Taken(shop, DataConfig::SELECT_HAVE)},
            {"equipped", Taken(shop, DataConfig::USE)}};
}

nlohmann::json WardrobeState(OutfitsCtrl& wardrobe) {
    return {{"open", wardrobe.IsOpen()},
            {"page", wardrobe.NowPageNum()},
            {"price", wardrobe.UnLockRandomPrice()},
            {"drawing", wardrobe.IsDrawing()},
            {"selected", Taken(wardrobe, DataConfig::SELECT_HAVE)},
            {"equipped", Taken(wardrobe, DataConfig::USE)},
            {"info", InfoText(wardrobe.InfoLabel())}};
}

// The number at the end of the gunman's sprite name ("juese_7").
int WornOutfit(const GameController& gc) {
    // For "juese_7" the last underscore is at index 5, so the number is read from index 6 and
    // gives 7. No sprite, no underscore or no digits after it gives 0.
    const auto* sprite = goods::SpriteOf(gc.player.Get());
    if (!sprite) return 0;
    const std::string& name = sprite->SpriteName();
    const auto cut = name.rfind('_');
    return cut == std::string::npos ? 0 : std::atoi(name.c_str() + cut + 1);
}

}  // namespace

nlohmann::json LoadoutState(engine::Engine&) {
    GameController* gc = GameController::_instance.Get();
    GameSave* save = GameSave::_instance.Get();
    // Both pointers are used below without further checks.
    if (!gc || !save) return nullptr;
    nlohmann::json state;
    GunController* gun = gc->gunCtrl.Get();
    if (gun) {
        state["gun"] = {{"id", gun->gunData.id},
                        {"angle", gun->Angle()},
                        {"bullets", gun->ShootBulletNum()},
                        {"damage", gun->Damage()},
                        {"lineLength", gun->LengthOfGunLine()}};
        // Null here means a gun that is not on trial; with no gun at all the key is absent.
        state["trialGun"] = gun->IsExperience()
                                ? nlohmann::json{{"id", gc->ExperienceID()}, {"shotsLeft", gun->ExperienceNum()}}
                                : nlohmann::json(nullptr);
    }
    state["outfit"] = WornOutfit(*gc);
    // A trial id of 0 stands for no trial.
    state["trialOutfit"] =
        save->ExperienceOutfitsID() != 0
            ? nlohmann::json{{"id", save->ExperienceOutfitsID()}, {"secondsLeft", save->ExperienceOutfitsTime()}}
            : nlohmann::json(nullptr);
    state["lastUseOutfitsID"] = save->LastUseOutfitsID();
    state["guns"] = save->GunGoodsAData();
    state["outfits"] = save->OutfitsGoodsAData();
    if (ShopCtrl* shop = gc->shopCtrl.Get()) {
        state["newGunNum"] = shop->NewGunNum();
        state["shop"] = ShopState(*shop);
    }
    if (OutfitsCtrl* wardrobe = gc->outfitsCtrl.Get()) {
        state["newOutfitsID"] = wardrobe->NewOutfitsID();
        state["wardrobe"] = WardrobeState(*wardrobe);
    }
    return state;
}

}  // namespace game
