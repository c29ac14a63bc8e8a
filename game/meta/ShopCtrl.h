#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/time/RoutineRunner.h"
#include "engine/tween/Tween.h"
#include "game/InstanceHandle.h"
#include "game/meta/GoodsTiles.h"
#include "game/meta/GunGoodsItem.h"

namespace game {

// The gun shop: 54 guns on six pages of nine. The player equips an owned gun,
// pays coins for a random unlock among the locked guns of the page, or
// watches a video for coins. It also keeps the "New" badge of the last gun
// won and tells the start screen how much of the shop is owned.
class ShopCtrl : public engine::Component {
public:
    static inline engine::Handle<ShopCtrl> _instance;
    static constexpr float UNLOCK_RANDOM_INTERVAL = 0.1f;
    static constexpr int VIDEO_COINS = 35;
    static constexpr const char* VIDEO_PLACEMENT = "qiang_zhi_bao_xiang";

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v) override {
        v("view", view);
        v("gunGoodsItemPrf", gunGoodsItemPrf);
    }

    // Sets the tiles up from the save as the screen opens, building them the first time.
    void initGunGoodsItem();
    // At start-up, what setting the tiles up does to the save, without building
    // them: black-list guns whose boss's level is done are owned from now on.
    void SettleGuns();
    void ShowOpenAinima();
    void ShowCloseAinima();
    void SetNowPageNum(int pNum);
    void ClickUnLockRandom();
    void ClickVideoBtn();
    void RewardSuccess();
    void TestingUnLockRandomBtnColor();
    void UnSelectOther();
    void ShowBlackListInfoLabel(int _level);
    void HideInfoLabel();
    float GetProgressValue() const;
    bool TestStartViewRedDot();
    void TestingNewUnlockGun();

    // The gun whose tile wears "New"; -1 for none. Saved.
    int NewGunNum();
    void SetNewGunNum(int value);
    engine::GameObject* ScrollView() const { return scrollView.Get(); }

    // Tile of gun 1..54, or null; builds the tiles if need be.
    GunGoodsItem* GetGunItem(int id) const;
    // The state the tile of gun 1..54 shows, or will show once built.
    int TileState(int id) const { return tiles_.StateOf(id); }
    bool TilesBuilt() const { return tiles_.IsBuilt(); }
    // The locked tiles of the page shown, in page order.
    std::vector<GunGoodsItem*> LockedTilesOfPage() const;
    bool IsOpen() const { return isOpen_; }
    // A random unlock is being drawn: its winner is not known yet.
    bool IsDrawing() const { return drawing_; }
    int NowPageNum() const { return nowPageNum; }
    int UnLockRandomPrice() const { return unLockRandomPrice; }

    // The page holder; dialogs over the shop hide it.
    engine::Handle<engine::GameObject> scrollView;

private:
    void FindChildren();
    engine::Routine RandomEnd(engine::Handle<GunGoodsItem> winner);
    // The save's side of a tile's Unlock, for a gun whose tile is not built.
    void OwnGun(int id);

    engine::Handle<engine::GameObject> view;
    engine::TemplateRef gunGoodsItemPrf{"Prefabs/UI/GunGoodsItem"};
    GoodsTiles<GunGoodsItem> tiles_;

    int nowPageNum = 0;
    engine::Handle<engine::GameObject> blackBG;
    engine::Handle<engine::GameObject> closeBtn;
    engine::Handle<engine::GameObject> spotlight;
    engine::Handle<engine::GameObject> toggleA;
    engine::Handle<engine::GameObject> titelLabel;
    engine::Handle<engine::GameObject> unLockRandomBtn;
    engine::Handle<engine::GameObject> videoBtn;
    engine::Handle<engine::GameObject> infoLabel;
    int newGunNum = -1;
    int unLockRandomPrice = 0;
    float delayTime = 0;
    engine::Tween s;
    bool isOpen_ = false;
    bool drawing_ = false;
};

}  // namespace game
