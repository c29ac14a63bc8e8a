#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/RoutineRunner.h"
#include "engine/tween/Tween.h"
#include "game/data/DataConfig.h"

namespace game {

class OutfitsCtrl;

// One tile of the wardrobe: an outfit's picture, name, state, goal and its
// progress, "New" badge and, while on trial, the time left.
class OutfitsGoodsItem : public engine::Component {
public:
    static constexpr int FRONT_DEPTH = 6;

    void Awake() override;

    void init(int _id);
    // Built again from the save, as when a trial ends.
    void updateState();
    void initState();
    void initUnlockType();
    void TestNew();
    void CloseNew();
    // The winner of a random unlock, saved owned and badged in the frame that
    // paid for it; the tile shows it locked until Unlock.
    void Award();
    void Unlock();
    void Use();
    void Experience();
    void SelectGoodsItem();
    void UnSelectSelf();
    void Flash(float delay);
    void OnClick();
    void OpenInfoPanel() {}
    void RecoveryGunGoodsItem() {}
    void ClickInfoBtn() {}

    bool IsUnLock() const { return isUnLock; }
    bool IsFront() const { return front_; }
    engine::GameObject* ProgressBar() const { return progressBar.Get(); }
    engine::GameObject* ExperienceTimeLabel() const { return experienceTimeLabel.Get(); }

    std::string goodsName;
    std::string infoText;
    int id = 0;
    int BTN_STATE = 1;
    int UnlockCondition = 0;
    int unlockValue = 0;
    bool isUnLock = false;
    float progressV = -1;

    // Outfit 1..54's state in the save; locked for no save or another number.
    static int SavedState(int outfitID);

private:
    static OutfitsCtrl* Wardrobe();
    int SavedState() const { return SavedState(id); }
    // The saved state as the tile may show it: an award not revealed yet is locked.
    int ShownState() const { return awarded_ ? DataConfig::NO_HAVE : SavedState(); }
    void SetFrame(const std::string& name);
    void SetIconColor(bool owned);
    void SetFront(bool front);
    engine::Routine FlashSteps(float delay);

    engine::Handle<engine::GameObject> nameLabel;
    engine::Handle<engine::GameObject> experienceTimeLabel;
    engine::Handle<engine::GameObject> gunIcon;
    engine::Handle<engine::GameObject> progressBar;
    engine::Handle<engine::GameObject> progressLabel;
    engine::Handle<engine::GameObject> newTag;
    engine::Handle<engine::GameObject> selectFrame;
    engine::Tween newPulse_;
    bool front_ = false;
    bool awarded_ = false;
};

}  // namespace game
