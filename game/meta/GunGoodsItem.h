#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/RoutineRunner.h"
#include "engine/tween/Tween.h"

namespace game {

class ShopCtrl;

// One tile of the gun shop: a gun's picture, name, state and "New" badge.
// Tapping it equips an owned gun or shows how a locked one is won.
class GunGoodsItem : public engine::Component {
public:
    // How far a selected tile is drawn in front of its neighbours.
    static constexpr int FRONT_DEPTH = 3;
    static constexpr float ICON_SCALE = 1.8f;
    static constexpr float ICON_WIDTH = 150;

    void Awake() override;

    void init(int _id);
    void OnClick();
    // The winner of a random unlock, saved owned, equipped and badged in the
    // frame that paid for it; the tile shows it locked until Unlock and Use.
    void Award();
    void Unlock();
    void Use();
    // One flash of the random unlock: lit from `delay` s for 0.3 s.
    void Flash(float delay);
    void SelectGunGoodsItem();
    void SelectAshGunGoodsItem();
    void UnSelectSelf();
    void TestNew();
    void CloseNew();
    void initState();
    void initUnlockType();
    void ShowBlackListRewardLable();
    void HideBlackListRewardLable();
    void OpenInfoPanel();
    void RecoveryGunGoodsItem() {}
    void ClickInfoBtn() {}

    bool IsUnLock() const { return isUnLock; }
    bool IsFront() const { return front_; }

    std::string goodsName;
    std::string infoText;
    int id = 0;
    int BTN_STATE = 1;
    int UnlockCondition = 0;
    int unlockValue = 0;
    bool isUnLock = false;
    float progressV = -1;

    // Gun 1..54's state in the save; locked for no save or another number.
    static int SavedState(int gunID);

private:
    static ShopCtrl* Shop();
    int SavedState() const { return SavedState(id); }
    // The saved state as the tile may show it: an award not revealed yet is locked.
    int ShownState() const;
    void SetFrame(const std::string& name);
    // Brings the tile in front of its neighbours, or back; only a change moves it.
    void SetFront(bool front);
    engine::Routine FlashSteps(float delay);

    engine::Handle<engine::GameObject> nameLabel;
    engine::Handle<engine::GameObject> blacklistLabel;
    engine::Handle<engine::GameObject> gunIcon;
    engine::Handle<engine::GameObject> newTag;
    engine::Tween newPulse_;
    bool front_ = false;
    bool awarded_ = false;
};

}  // namespace game
