/*
 * Runs one gun's tile in the shop: it loads the saved state, draws the matching frame and icon,
 * and turns taps into selecting or equipping. BTN_STATE is what the tile shows and can differ from
 * the save, since selecting changes only the look, while Unlock, Use and Award write to GameSave.
 * isUnLock remembers which look to return to when the selection ends. During a draw, Award stores
 * the win early and ShownState hides it until Unlock reveals it.
 */
#include "game/meta/GunGoodsItem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Sprite.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/data/LocalizationManager.h"
#include "game/meta/BlackListGuns.h"
#include "game/meta/GoodsLook.h"
#include "game/meta/GoodsRewards.h"
#include "game/meta/OutfitsCtrl.h"
#include "game/meta/ShopCtrl.h"
#include "game/run/GameController.h"
#include "game/ui/InfoView.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

// Called after a gun's new state has been written to the save.
void TestOutfitGoals() {
    if (OutfitsCtrl* outfits = OutfitsCtrl::_instance.Get()) outfits->TestingNewUnlockOutfits();
}

}  // namespace

void GunGoodsItem::Awake() {
    Expose("OnClick", [this] { OnClick(); });
}

ShopCtrl* GunGoodsItem::Shop() {
    return ShopCtrl::_instance.Get();
}

// Gun ids start at 1 and the saved array at 0. Without a save, or with an id outside the table,
// the gun counts as locked.
int GunGoodsItem::SavedState(int gunID) {
    const GameSave* save = GameSave::_instance.Get();
    return save && gunID >= 1 && gunID <= DataConfig::GUN_NUM ? save->GunGoodsAData()[gunID - 1] : DataConfig::NO_HAVE;
}

// Can run again on a tile already in use, so it first clears what an earlier run or a selection
// left: front position, award, unlock flag and progress.
void GunGoodsItem::init(int _id) {
    id = _id;
    auto& texts = LocalizationManager::GetInstance();
    const DataConfig& tables = DataConfig::Instance();
    const GunData* row = tables.GunAt(id);
    goodsName = row ? texts.GetValue(row->name) : std::string();
    engine::GameObject& self = gameObject();
    nameLabel = self.Find("nameLabel");
    goods::SetText(nameLabel.Get(), goodsName);
    gunIcon = self.Find("icon_1");
    goods::SetSprite(gunIcon.Get(), "gun_" + std::to_string(id));
    newTag = self.Find("New");
    blacklistLabel = self.Find("blackLiseLabel");
    const GunUnlockData* unlock = tables.GunUnlockAt(id);
    UnlockCondition = unlock ? unlock->unlockModeNum : 0;
    unlockValue = unlock ? unlock->unlockValue : 0;

    SetFront(false);
    awarded_ = false;
    BTN_STATE = SavedState();
    isUnLock = false;
    // Stays at -1 unless initUnlockType finds a locked boss gun.
    progressV = -1;
    HideBlackListRewardLable();
    // Any other saved state is treated as locked, and the gun may still be unlocked here by its
    // boss rule.
    if (BTN_STATE == DataConfig::USE || BTN_STATE == DataConfig::HAVE) {
        isUnLock = true;
    } else {
        initUnlockType();
    }
    // MakePixelPerfect comes before the width is read, so the scale is worked out from the size it
    // leaves.
    if (auto* sprite = goods::SpriteOf(gunIcon.Get())) {
        sprite->MakePixelPerfect();
        // Shown large, but never wider than the tile's window.
        const float scale = sprite->width > 0 ? std::min(ICON_SCALE, ICON_WIDTH / sprite->width) : ICON_SCALE;
        gunIcon->SetLocalScale({scale, scale, 1});
    }
    initState();
    TestNew();
}

// Loading a tile can itself unlock the gun: if the boss's level is done, Unlock saves it, hides
// the label shown here and makes it the shop's new gun.
void GunGoodsItem::initUnlockType() {
    if (UnlockCondition != static_cast<int>(DataConfig::UNLOCK_NUM::KillBoss)) return;
    ShowBlackListRewardLable();
    // Whole levels only: a black-list gun comes with its boss's level, not before.
    progressV = unlockValue > 0 ? static_cast<float>(guns::LevelsDone() / unlockValue) : 0;
    // The integer division above drops part progress: with an unlock value of 10, nine levels done
    // give 0 and ten give 1.
    if (guns::BlackListWon(UnlockCondition, unlockValue)) Unlock();
}

void GunGoodsItem::initState() {
    auto* icon = goods::SpriteOf(gunIcon.Get());
    switch (BTN_STATE) {
        case DataConfig::NO_HAVE:
            SetFrame("biankuanghui");
            if (icon) icon->SetColor(goods::GRAY);
            break;
        case DataConfig::HAVE:
            SetFrame("biankuang_2");
            if (icon) icon->SetColor(engine::Color::White());
            break;
        // The icon's colour is left alone, so a locked gun stays a silhouette while selected.
        case DataConfig::SELECT_HAVE:
            SetFrame("biankuangshi_2");
            break;
        case DataConfig::USE:
            SetFrame("biankuangshi_2");
            if (icon) icon->SetColor(engine::Color::White());
            break;
        default:
            break;
    }
}

void GunGoodsItem::SetFrame(const std::string& name) {
    goods::SetSprite(&gameObject(), name);
}

// The tile in front also wears the glow that shows which tile is taken.
void GunGoodsItem::SetFront(bool front) {
    // The depth shift is relative, so repeating it for an unchanged state would push the tile
    // further each time.
    if (front == front_) return;
    front_ = front;
    goods::ShiftDepth(gameObject(), front ? FRONT_DEPTH : -FRONT_DEPTH);
    if (engine::GameObject* glow = gameObject().Find("selectFrame"))
        glow->SetLocalScale(front ? engine::Vec3{1, 1, 1} : engine::Vec3{0, 0, 1});
}

void GunGoodsItem::TestNew() {
    ShopCtrl* shop = Shop();
    if (shop && shop->NewGunNum() == id) {
        if (engine::GameObject* badge = newTag.Get()) {
            badge->SetActive(true);
            newPulse_.Kill();
            // PulseForever takes the current scale as its rest, so the badge returns to full size
            // before the pulse restarts.
            badge->SetLocalScale({1, 1, 1});
            newPulse_ = goods::PulseForever(*badge, 0.8f, 0.3f, engine::kDefaultEase);
        }
    }
    goods::Localize(gameObject());
}

// Gun ids start at 1, so the stored -1 matches no tile in TestNew.
void GunGoodsItem::CloseNew() {
    newPulse_.Kill();
    goods::SetActive(newTag.Get(), false);
    // During a draw the saved badge is the winner's, not shown yet: a tap must not take it away.
    if (ShopCtrl* shop = Shop(); shop && !shop->IsDrawing()) shop->SetNewGunNum(-1);
}

// Writes the win to the save but leaves the tile's look alone. From here ShownState reports the
// gun as locked until Unlock clears the flag.
void GunGoodsItem::Award() {
    awarded_ = true;
    if (GameSave* save = GameSave::_instance.Get()) save->SetGunGoodsAData(id, DataConfig::USE);
    if (ShopCtrl* shop = Shop()) shop->SetNewGunNum(id);
}

int GunGoodsItem::ShownState() const {
    return awarded_ ? DataConfig::NO_HAVE : SavedState();
}

// Saves HAVE, which replaces the USE that Award stored; the gun is in use again only once Use
// runs.
void GunGoodsItem::Unlock() {
    awarded_ = false;
    BTN_STATE = DataConfig::HAVE;
    isUnLock = true;
    if (GameSave* save = GameSave::_instance.Get()) save->SetGunGoodsAData(id, DataConfig::HAVE);
    HideBlackListRewardLable();
    TestOutfitGoals();
    initState();
    // The number has to be set before TestNew, which compares it with this tile's id.
    if (ShopCtrl* shop = Shop()) shop->SetNewGunNum(id);
    TestNew();
}

// Meant for an unlocked tile: isUnLock is not set here, so a locked one would fall back to its
// locked look at the next UnSelectSelf. The other tiles are released first, so that the release
// cannot undo this tile's new state.
void GunGoodsItem::Use() {
    if (ShopCtrl* shop = Shop()) shop->UnSelectOther();
    BTN_STATE = DataConfig::USE;
    initState();
    if (ShopCtrl* shop = Shop()) shop->HideInfoLabel();
    if (GameSave* save = GameSave::_instance.Get()) save->SetGunGoodsAData(id, DataConfig::USE);
    TestOutfitGoals();
    if (GameController* gc = GameController::_instance.Get()) {
        gc->SetGun(id);
        gc->ExperienceGunOver();
    }
    SetFront(true);
}

// Changes only the look; neither the save nor the gun in play is touched.
void GunGoodsItem::SelectGunGoodsItem() {
    if (ShopCtrl* shop = Shop()) shop->UnSelectOther();
    BTN_STATE = DataConfig::SELECT_HAVE;
    initState();
    SetFront(true);
}

void GunGoodsItem::SelectAshGunGoodsItem() {
    if (ShopCtrl* shop = Shop()) shop->UnSelectOther();
    BTN_STATE = DataConfig::SELECT_HAVE;
    initState();
    // Has to follow initState, which would otherwise put the ordinary selection frame over the
    // grey one.
    SetFrame("juesehuidi_1");
    if (UnlockCondition == static_cast<int>(DataConfig::UNLOCK_NUM::KillBoss)) {
        if (ShopCtrl* shop = Shop()) shop->ShowBlackListInfoLabel(unlockValue);
    }
    SetFront(true);
}

// A tile in use also drops to HAVE here, but only on screen, as the save is not written.
void GunGoodsItem::UnSelectSelf() {
    BTN_STATE = isUnLock ? DataConfig::HAVE : DataConfig::NO_HAVE;
    initState();
    SetFront(false);
}

// A tap on an owned gun equips it at once, while a locked gun is only selected. A tile already in
// use just plays the click and clears its badge.
void GunGoodsItem::OnClick() {
    goods::PlayClick();
    switch (BTN_STATE) {
        case DataConfig::NO_HAVE:
            SelectAshGunGoodsItem();
            break;
        case DataConfig::HAVE:
            Use();
            break;
        case DataConfig::SELECT_HAVE:
            // Goes by ShownState, so a tap during a draw does not give away a gun that was won but
            // not yet revealed.
            SetFrame(ShownState() != DataConfig::NO_HAVE ? "juesexuanzhong_1" : "juesehuidi_1");
            break;
        default:
            break;
    }
    CloseNew();
}

void GunGoodsItem::Flash(float delay) {
    StartRoutine(FlashSteps(delay));
}

// Lights the tile for 0.3 seconds after the delay: with a delay of 0.2 it is selected on each
// frame from 0.2 up to 0.5. Each of those frames releases the other tiles again.
engine::Routine GunGoodsItem::FlashSteps(float delay) {
    float t = 0;
    while (t < delay + 0.3f) {
        if (t >= delay) SelectGunGoodsItem();
        co_await engine::NextFrame{};
        t += engine().Time().DeltaTime();
    }
    // The draw may have equipped this gun while it was lit: it goes on showing so.
    if (ShownState() == DataConfig::USE) {
        if (ShopCtrl* shop = Shop()) shop->UnSelectOther();
        BTN_STATE = DataConfig::USE;
        initState();
        SetFront(true);
        co_return;
    }
    // A gun that was awarded but not yet unlocked reads as locked above, so it ends up here and
    // keeps its locked look.
    UnSelectSelf();
}

void GunGoodsItem::ShowBlackListRewardLable() {
    goods::SetActive(blacklistLabel.Get(), true);
    goods::SetActive(nameLabel.Get(), false);
}

void GunGoodsItem::HideBlackListRewardLable() {
    goods::SetActive(blacklistLabel.Get(), false);
    goods::SetActive(nameLabel.Get(), true);
}

void GunGoodsItem::OpenInfoPanel() {
    UIController* ui = UIController::_instance.Get();
    GameController* gc = GameController::_instance.Get();
    if (!ui || !gc || !gc->UINode) return;
    engine::GameObject* view = engine().Instantiate("Prefabs/UI/InfoView", gc->UINode.Get());
    if (!view) return;
    ShopCtrl* shop = Shop();
    if (auto* info = view->GetComponent<InfoView>()) {
        // InfoView is given the scroll view before it is hidden, so it holds the object that was
        // switched off.
        info->SetScrollView(shop ? shop->ScrollView() : nullptr);
        if (shop && shop->ScrollView()) shop->ScrollView()->SetActive(false);
    }
    goods::SetText(view->Find("InfoLabel"), infoText);
}

}  // namespace game
