#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/InstanceHandle.h"

namespace game {

// The black list: five bosses of five levels in a row, each eliminated once
// its level is completed. A complete list pays out through the lucky draw,
// then the list of the current level takes its place.
class BlackListCtrl : public engine::Component {
public:
    static inline engine::Handle<BlackListCtrl> instance;
    static BlackListCtrl* Instance() { return instance.Get(); }

    static constexpr int BOSS_LIST_LENGTH = 5;
    static constexpr int LISTSTATE_Not_Completed = 0;
    static constexpr int LISTSTATE_Completed = 1;
    static constexpr int LISTSTATE_Receive = 2;
    // Where the screen sits under the UI root.
    static constexpr const char* VIEW_PATH = "UINode/BlackListView";

    void Awake() override;
    void Start() override { RefreshList(); }
    void OnDestroy() override;

    void OpenView();
    void CloseView();
    // Bound to the reward button of a complete list: the lucky draw.
    void ClickRewardBtn();
    // Eliminated entries / 5: 0, 0.2 ... 1.
    float GetProgressValue() const;
    // The reward of the list has been received.
    bool GetIsComplietReceive() const;
    // A lucky-draw spin has stopped: on to the list of the current level.
    void ComplietReceive();
    void RefreshList();
    void NextList();
    void TestingBlackListState();
    // The reward button greyed out.
    void AshBtn();

    // The level of entry k of list `listNum`, and whether it is eliminated at `level`.
    static int EntryLevel(int listNum, int k) { return BOSS_LIST_LENGTH * (listNum - 1) + k + 1; }
    static int EliminatedCount(int listNum, int level);
    int ListNum() const;
    int State() const;
    int KillNum() const { return killNum; }

    engine::Handle<engine::GameObject> uIG;
    engine::Handle<engine::GameObject> view;
    engine::Handle<engine::GameObject> rewardBtn;
    std::string listName;
    int killNum = 0;
    engine::Tween btnAnimaS;

private:
    void FindView();
    static int CurrentLevel();
};

}  // namespace game
