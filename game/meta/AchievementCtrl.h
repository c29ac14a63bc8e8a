#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/InstanceHandle.h"

namespace game {

// The military rank and the hit-and-kill goals that raise it: the rank
// screen (medal, name, points towards the next rank, the rank list, a share
// button), the three goal pages (kills, headshots, levels completed) whose
// met goals pay points when claimed, and the red dots of claimable goals.
class AchievementCtrl : public engine::Component {
public:
    static inline engine::Handle<AchievementCtrl> _instance;
    static AchievementCtrl* Instance() { return _instance.Get(); }

    static constexpr int PAGE_KILL = 0;
    static constexpr int PAGE_HEADSHOT = 1;
    static constexpr int PAGE_LEVEL = 2;
    static constexpr int PAGE_NUM = 3;
    static constexpr const char* SHARE_EVENT = "jun_xian_jie_mian_";

    void Awake() override;
    void OnDestroy() override { ReleaseInstance(_instance, this); }

    void OpenAchievementView();
    // Hides both views and refreshes the gunman's badge.
    void CloseView();
    void OpenHitAndKillView();
    void ClickToggle(int _hAKNowPage);
    // Claims the goal of a row of the current page: only a met goal not yet claimed pays.
    void RevicedA(int hAKItemNum);
    void ClickHelpBtn();
    void CloseHelpBtn();
    void ClickShareFBBtn();
    // Whether a met goal waits to be claimed; sets the screen's red dots.
    bool TestingRedDot();
    // Whether the kill or headshot total has just reached a goal exactly.
    bool TestingNewAchievement();
    void UpdateHitAndKillView();
    void initHAKData();

    // The goal tables, read through the saved progress.
    static int RowCount();
    static int Counter(int page);
    static int Goal(int page, int row);
    static int Reward(int page, int row);
    static bool IsClaimed(int page, int row);
    static bool IsMet(int page, int row);
    // Met goals not yet claimed on a page.
    static int Claimable(int page);
    // The rank table read safely: names and thresholds past its end repeat its last entry.
    static std::string RankName(int rank);
    static int RankThreshold(int rank);
    static int Rank();
    static int Points();

    int hAKNowPage = 0;
    engine::Handle<engine::GameObject> achievementView;
    engine::Handle<engine::GameObject> hitAndKillView;
    engine::Handle<engine::GameObject> helpView;

private:
    void FillRow(engine::GameObject& row, int n);
    void ShowProgress(engine::GameObject* view);
    engine::GameObject* Rows() const;
};

}  // namespace game
