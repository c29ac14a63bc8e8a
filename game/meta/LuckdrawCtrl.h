#pragma once
#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "game/InstanceHandle.h"

namespace game {

// The lucky draw, the reward of a complete black list: a frame runs round four
// prize slots, slows and stops on one, whose prize (coins, or a black-list gun
// not yet owned) is given at once. One more spin may follow for a video.
class LuckdrawCtrl : public engine::Component {
public:
    static inline engine::Handle<LuckdrawCtrl> _instance;
    static LuckdrawCtrl* Instance() { return _instance.Get(); }

    static constexpr int STATE_Start_First = 0;
    static constexpr int STATE_Complet_First = 1;
    static constexpr int STATE_Start_Second = 2;
    static constexpr int STATE_Complet_Second = 3;
    static constexpr int SLOT_NUM = 4;
    // The level whose draw always stops on the gun.
    static constexpr int GUN_LEVEL = 6;
    static constexpr const char* VIEW_TEMPLATE = "Prefabs/UI/LuckdrawView";

    void Awake() override { ClaimInstance(_instance, this); }
    // Pays the prize of a second spin that an exit stopped before it showed.
    void Start() override;
    void OnDestroy() override { ReleaseInstance(_instance, this); }

    // Opens the draw and starts the first spin; nothing while a draw is open.
    void CreateView();
    bool IsOpen() const;
    void RefreshPrize();
    void RewardPrize(int pNum);
    // The second spin, only once the first has stopped.
    void SuccessSpinAgain();
    void ClickSpinAgainBtn() { SuccessSpinAgain(); }
    void CloseView();
    void ClickLuckdraw() {}

    // Whether a spin is running now.
    bool IsSpinning() const { return STATE_LUCKDRAW == STATE_Start_First || STATE_LUCKDRAW == STATE_Start_Second; }
    // Prizes won in the open draw, in order (a coin amount, or 0 for the gun).
    const std::vector<int>& Won() const { return won_; }
    // Slots where the spins of the open draw stopped.
    const std::vector<int>& Stops() const { return stops_; }

    std::array<int, 3> prizeCoinNum{75, 25, 50};
    std::vector<int> prizeList;
    engine::Handle<engine::GameObject> view;
    engine::Handle<engine::GameObject> prizeA;
    engine::Handle<engine::GameObject> selectFrame;
    int prizeGunID = 0;
    int gunNum = -1;
    int firstPrizeNum = 0;
    engine::Handle<engine::GameObject> okBtn;
    engine::Handle<engine::GameObject> spinAgainBtn;
    engine::Handle<engine::GameObject> thankBtn;
    int STATE_LUCKDRAW = STATE_Complet_Second;

private:
    engine::Routine StartLuckdraw();
    engine::Routine ShowGunView();
    bool StopsAt(int i, int p) const;
    int StopSlot(int start, int p) const;
    void SavePendingPrize(int slot);
    void PayPendingPrize();
    void SaveWonGun(int gun);
    void MoveFrameTo(int slot);
    void Stop(int slot);
    engine::GameObject* Slot(int i) const;

    std::vector<int> won_;
    std::vector<int> stops_;
};

}  // namespace game
