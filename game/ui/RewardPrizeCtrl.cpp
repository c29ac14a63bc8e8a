/*
 * Shows a prize and grants it in the same call: the caller picks ShowGunView or ShowHelmetView,
 * and the player owns the prize before the view is closed. Start hides the helmet bar and
 * CloseView shows it again, so the two must stay paired.
 */
#include "game/ui/RewardPrizeCtrl.h"

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Sprite.h"
#include "game/combat/GunController.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/meta/HelmetCtrl.h"
#include "game/meta/OutfitsCtrl.h"
#include "game/meta/ShopCtrl.h"
#include "game/run/GameController.h"
#include "game/ui/PopupSteps.h"

namespace game {
namespace {

void ShowHelmetBar(bool show) {
    HelmetCtrl* helmets = HelmetCtrl::_instance.Get();
    if (engine::GameObject* bar = helmets ? helmets->helmetBar.Get() : nullptr) bar->SetActive(show);
}

}  // namespace

void RewardPrizeCtrl::Awake() {
    Expose("CloseView", [this] { CloseView(); });
}

void RewardPrizeCtrl::Start() {
    if (engine::GameObject* light = gameObject().Find("ziLight")) SpinForever(*light, LIGHT_SECONDS_PER_TURN);
    LocalizePopup(gameObject());
    ShowHelmetBar(false);
}

bool RewardPrizeCtrl::ShowGunView() {
    GameSave* save = GameSave::_instance.Get();
    const int id = save ? save->GetNoHaveGunID() : -1;
    // -1 stands for a missing save as well as for no gun left to win. Past this check `save` is
    // not null, which the ownership write below relies on.
    if (id == -1) return false;
    if (engine::GameObject* icon = gunIcon.Get()) {
        icon->SetActive(true);
        if (auto* sprite = icon->GetComponent<engine::Sprite>()) {
            sprite->SetSpriteName("gun_" + std::to_string(id));
            sprite->MakePixelPerfect();
        }
        icon->SetLocalScale({GUN_ICON_SCALE, GUN_ICON_SCALE, 1});
    }
    GameController* gc = GameController::_instance.Get();
    if (ShopCtrl* shop = gc ? gc->shopCtrl.Get() : nullptr) shop->SetNewGunNum(id);
    // The gun is recorded as owned before the outfits check is started, and the order should stay
    // so.
    save->SetGunGoodsAData(id, DataConfig::HAVE);
    if (OutfitsCtrl* outfits = gc ? gc->outfitsCtrl.Get() : nullptr) outfits->TestingNewUnlockOutfits();
    return true;
}

void RewardPrizeCtrl::ShowHelmetView() {
    if (engine::GameObject* icon = helmetIcon.Get()) icon->SetActive(true);
    // The count is read and written through the gun controller, so 2 becomes 3.
    if (GunController* gun = GunController::_instance.Get()) gun->SetPlayerHelmetNum(gun->PlayerHelmetNum() + 1);
}

void RewardPrizeCtrl::CloseView() {
    // A second click in the same frame finds the destruction pending and stops here, so the screen
    // and the bar are brought back once.
    if (gameObject().IsDestroyPending()) return;
    engine().Destroy(gameObject());
    GameController* gc = GameController::_instance.Get();
    if (engine::GameObject* screen = gc ? gc->gameView.Get() : nullptr) screen->SetActive(true);
    ShowHelmetBar(true);
}

}  // namespace game
