#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/time/RoutineRunner.h"
#include "engine/tween/Tween.h"
#include "game/InstanceHandle.h"
#include "game/meta/GoodsTiles.h"
#include "game/meta/OutfitsGoodsItem.h"

namespace game {

// The wardrobe: 54 outfits on six pages of nine, each with its goal and the
// progress toward it. The player wears an owned outfit, buys one that is for
// sale, pays for a random unlock on the pages that offer one, tries an outfit
// for ten minutes after a video, or watches a video for coins. It also keeps
// the "New" badge and announces outfits whose goal has been reached.
class OutfitsCtrl : public engine::Component {
public:
    static inline engine::Handle<OutfitsCtrl> _instance;
    static constexpr float UNLOCK_RANDOM_INTERVAL = 0.3f;
    static constexpr int VIDEO_COINS = 35;
    static constexpr const char* VIDEO_PLACEMENT = "shi_pin_pi_fu";

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v) override {
        v("view", view);
        v("outfitsGoodsItemPrf", outfitsGoodsItemPrf);
    }

    // Sets the tiles up from the save as the screen opens, building them the first time.
    void initOutfitsGoodsItem();
    // At start-up, what setting the tiles up does to the save, without building
    // them: outfits whose goal is reached are owned from now on.
    void SettleOutfits();
    // The save's side of setting up the tile of outfit 1..54, for a tile not built.
    void SettleOutfit(int id);
    void ShowOpenAinima();
    void ShowCloseAinima();
    void SetNowPageNum(int pNum);
    void ClickUnLockRandom();
    void ClickVideoBtn();
    void ClickBuyOutfit();
    void ClickExperienceBtn();
    void RewardSuccess();
    void SuccessExperience();
    void TestingUnLockRandomBtnColor();
    void UnSelectOther();
    void ShowInfoLabel(const std::string& _text);
    void HideInfoLabel();
    void ShowExperienceBtn();
    void HideExperienceBtn();
    void TestingNewUnlockOutfits();
    // Looks again once a message has been read; may open the next message.
    void WaitTestingNewUnlockOutfits();
    float GetProgressValue() const;
    bool TestStartViewRedDot();
    // Tile of outfit 1..54, or null; builds the tiles if need be.
    OutfitsGoodsItem* GetOutfitsItem(int _id) const;
    // The state the tile of outfit 1..54 shows, or will show once built.
    int TileState(int id) const { return tiles_.StateOf(id); }
    bool TilesBuilt() const { return tiles_.IsBuilt(); }
    bool HasTile(int id) const { return id >= 1 && id <= tiles_.Count(); }
    // The tile of the outfit on trial, if the tiles are built.
    OutfitsGoodsItem* ExperienceOutfitsItem() const { return tiles_.Built(ExperienceOutfitsID); }
    // Shows the buy button with the tile's price, live when the coins reach it.
    void OfferToBuy(OutfitsGoodsItem& item);

    // The outfit whose tile wears "New"; -1 for none. Saved.
    int NewOutfitsID();
    void SetNewOutfitsID(int value);

    engine::GameObject* ExperienceBtn() const { return experienceBtn.Get(); }
    engine::GameObject* BuyBtn() const { return buyBtn.Get(); }
    engine::GameObject* InfoLabel() const { return infoLabel.Get(); }
    engine::GameObject* ScrollView() const { return scrollView.Get(); }
    std::vector<OutfitsGoodsItem*> LockedTilesOfPage() const;
    bool IsOpen() const { return isOpen_; }
    bool IsDrawing() const { return drawing_; }
    int NowPageNum() const { return nowPageNum; }
    int UnLockRandomPrice() const { return unLockRandomPrice; }

    engine::Handle<OutfitsGoodsItem> BuyOutfitsItem;
    engine::Handle<OutfitsGoodsItem> SelectOutfitsItem;
    // The outfit on trial; 0 for none.
    int ExperienceOutfitsID = 0;
    // The page holder; dialogs over the wardrobe hide it.
    engine::Handle<engine::GameObject> scrollView;

private:
    void FindChildren();
    void ScaleTiles(float to);
    engine::Routine RandomEnd(engine::Handle<OutfitsGoodsItem> winner);
    static bool GetIsUnlockType(int mode, int value);

    engine::Handle<engine::GameObject> view;
    engine::TemplateRef outfitsGoodsItemPrf{"Prefabs/UI/OutfitsGoodsItem"};
    GoodsTiles<OutfitsGoodsItem> tiles_;

    int nowPageNum = 0;
    engine::Handle<engine::GameObject> blackBG;
    engine::Handle<engine::GameObject> closeBtn;
    engine::Handle<engine::GameObject> spotlight;
    engine::Handle<engine::GameObject> wardrobeR;
    engine::Handle<engine::GameObject> wardrobeL;
    engine::Handle<engine::GameObject> toggleA;
    engine::Handle<engine::GameObject> titelLabel;
    engine::Handle<engine::GameObject> experienceBtn;
    engine::Handle<engine::GameObject> unLockRandomBtn;
    engine::Handle<engine::GameObject> videoBtn;
    engine::Handle<engine::GameObject> buyBtn;
    engine::Handle<engine::GameObject> infoLabel;
    int unLockRandomPrice = 0;
    int newOutfitsID = -1;
    float delayTime = 0;
    engine::Tween s;
    bool isOpen_ = false;
    bool drawing_ = false;
};

}  // namespace game
