/*
 * Runs the screens for military rank and achievement goals: it draws them, pays out the points of
 * a reached goal and reports goals just reached. Goals and rewards come from the balance table,
 * progress from GameController, and points, rank and claimed flags from GameSave, so little is
 * kept here beyond the views and the open page. Opening or switching a page refills the rows from
 * those sources. A claim first writes points and flag to the save, then redraws from it, which
 * keeps the screen and the save in agreement.
 */
#include "game/meta/AchievementCtrl.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/ProgressBar.h"
#include "game/combat/GunController.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/data/LocalizationManager.h"
#include "game/meta/GoodsLook.h"
#include "game/meta/MetaWidgets.h"
#include "game/run/GameController.h"
#include "game/sdk/AttributionUtil.h"
#include "game/sdk/FacebookCtrl.h"
#include "game/ui/PopupSteps.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

// Says which two columns of a goal row belong to one page: the count to reach and the points paid
// for it.
struct PageColumns {
    int goal;
    int reward;
};

// Indexed by page number, so the order has to follow the PAGE_ constants: kills, headshots,
// levels.
constexpr PageColumns kColumns[AchievementCtrl::PAGE_NUM] = {
    {DataConfig::HAKD_KILL, DataConfig::HAKD_KILL_VALUE},
    {DataConfig::HAKD_SHOTHEAD, DataConfig::HAKD_SHOTHEAD_VALUE},
    {DataConfig::HAKD_LEVEL, DataConfig::HAKD_LEVEL_VALUE},
};

// Guards the index into kColumns, since page numbers also come in from outside through
// ClickToggle.
bool ValidPage(int page) {
    return page >= 0 && page < AchievementCtrl::PAGE_NUM;
}

// Reads one table cell and gives 0 for a missing row or column, as rows may be shorter than
// expected. IsMet treats a goal of 0 as not reachable, so a gap in the table never becomes a free
// reward.
int Cell(int row, int column) {
    const auto& rows = DataConfig::Instance().hitAndKillData;
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return 0;
    const auto& cells = rows[static_cast<std::size_t>(row)];
    return column >= 0 && static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : 0;
}

// Points into the save's own flags, for reading only. Changes go through StoreFlags with a whole
// new set. An unknown page gives null, which callers have to rule out.
const GameSave::RewardFlags* Flags(GameSave& save, int page) {
    switch (page) {
        case AchievementCtrl::PAGE_KILL:
            return &save.KillNumAReceiveData();
        case AchievementCtrl::PAGE_HEADSHOT:
            return &save.HeadShotAReceiveData();
        case AchievementCtrl::PAGE_LEVEL:
            return &save.LevelAReceiveData();
        default:
            return nullptr;
    }
}

void StoreFlags(GameSave& save, int page, const GameSave::RewardFlags& flags) {
    switch (page) {
        case AchievementCtrl::PAGE_KILL:
            save.SetKillNumAReceiveData(flags);
            break;
        case AchievementCtrl::PAGE_HEADSHOT:
            save.SetHeadShotAReceiveData(flags);
            break;
        case AchievementCtrl::PAGE_LEVEL:
            save.SetLevelAReceiveData(flags);
            break;
        default:
            break;
    }
}

// The number sits inside the sentence, so the text is built per language instead of looked up:
// goal 50 gives "kill 50 enemies". The level wording is also the fallback for other page numbers.
std::string Title(int page, int goal) {
    const bool chinese = LocalizationManager::GetInstance().LanguageNum() == LocalizationManager::CHINESE;
    const std::string g = std::to_string(goal);
    switch (page) {
        case AchievementCtrl::PAGE_KILL:
            return chinese ? "击杀" + g + "个敌人" : "kill " + g + " enemies";
        case AchievementCtrl::PAGE_HEADSHOT:
            return chinese ? "爆头" + g + "次" : "headshots " + g;
        default:
            return chinese ? "通关" + g + "层" : "complete stage " + g;
    }
}

void Localize(engine::GameObject* view) {
    if (view) LocalizePopup(*view);
}

}  // namespace

// Looks the views up once and keeps handles to them. The other methods call Get() each time and
// check for null before searching inside a view. The exposed names are the strings these actions
// are called by, so renaming one breaks whatever refers to it.
void AchievementCtrl::Awake() {
    ClaimInstance(_instance, this);
    engine::GameObject& self = gameObject();
    achievementView = self.Find("AchievementView");
    hitAndKillView = self.Find("HitAndKillView");
    helpView = self.Find("helpView");
    Expose("OpenHitAndKillView", [this] { OpenHitAndKillView(); });
    Expose("OpenAchievementView", [this] { OpenAchievementView(); });
    Expose("ClickHelpBtn", [this] { ClickHelpBtn(); });
    Expose("CloseHelpBtn", [this] { CloseHelpBtn(); });
    Expose("ClickShareFBBtn", [this] { ClickShareFBBtn(); });
    // Closing goes through the UI controller, which brings the start screen back.
    Expose("CloseEliteAccess", [] {
        if (UIController* ui = UIController::_instance.Get()) ui->CloseEliteAccessBtn();
    });
}

// The tables.

int AchievementCtrl::RowCount() {
    // Limited by the number of reward flags, because a goal without a flag could not be remembered
    // as claimed.
    const auto rows = static_cast<int>(DataConfig::Instance().hitAndKillData.size());
    return std::min(rows, GameSave::REWARD_FLAG_NUM);
}

int AchievementCtrl::Counter(int page) {
    GameController* gc = GameController::_instance.Get();
    if (!gc) return 0;
    switch (page) {
        case PAGE_KILL:
            return gc->KillNum();
        case PAGE_HEADSHOT:
            return gc->ShootHeadNum();
        case PAGE_LEVEL:
            // The level being played is not finished yet: at level 10 nine stages are complete, so
            // the goal "complete stage 10" is met on reaching level 11.
            return gc->Level() - 1;
        default:
            return 0;
    }
}

int AchievementCtrl::Goal(int page, int row) {
    return ValidPage(page) ? Cell(row, kColumns[page].goal) : 0;
}

int AchievementCtrl::Reward(int page, int row) {
    return ValidPage(page) ? Cell(row, kColumns[page].reward) : 0;
}

bool AchievementCtrl::IsClaimed(int page, int row) {
    GameSave* save = GameSave::_instance.Get();
    const GameSave::RewardFlags* flags = save ? Flags(*save, page) : nullptr;
    // A row outside the flags counts as unclaimed, so a caller that pays out has to check the row
    // with IsMet as well.
    if (!flags || row < 0 || row >= static_cast<int>(flags->size())) return false;
    return (*flags)[static_cast<std::size_t>(row)] == 1;
}

bool AchievementCtrl::IsMet(int page, int row) {
    const int goal = Goal(page, row);
    if (goal <= 0 || row < 0 || row >= RowCount()) return false;
    // The cast avoids integer division. With a goal of 50, a count of 49 gives 0.98 and is not
    // met, while 50 gives 1 and is.
    return static_cast<float>(Counter(page)) / static_cast<float>(goal) >= 1;
}

int AchievementCtrl::Claimable(int page) {
    int count = 0;
    for (int row = 0; row < RowCount(); ++row) count += IsMet(page, row) && !IsClaimed(page, row) ? 1 : 0;
    return count;
}

std::string AchievementCtrl::RankName(int rank) {
    const auto& ranks = DataConfig::Instance().achievementData;
    if (ranks.empty()) return {};
    // Keeps the index inside the table, so asking for the rank after the last one gives the last
    // one again. The empty table is handled first because clamp needs its upper bound not to be
    // below 0.
    const auto at = static_cast<std::size_t>(std::clamp(rank, 0, static_cast<int>(ranks.size()) - 1));
    return ranks[at].first;
}

int AchievementCtrl::RankThreshold(int rank) {
    const auto& ranks = DataConfig::Instance().achievementData;
    if (ranks.empty()) return 0;
    const auto at = static_cast<std::size_t>(std::clamp(rank, 0, static_cast<int>(ranks.size()) - 1));
    return ranks[at].second;
}

int AchievementCtrl::Rank() {
    GameSave* save = GameSave::_instance.Get();
    // Without a save the player counts as rank 0 with 0 points.
    return save ? save->AchievementLevel() : 0;
}

int AchievementCtrl::Points() {
    GameSave* save = GameSave::_instance.Get();
    return save ? save->AchievementNum() : 0;
}

// The rank screen.

void AchievementCtrl::ShowProgress(engine::GameObject* view) {
    if (!view) return;
    const int points = Points();
    // At the top rank the clamp makes this the top rank's own threshold.
    const int next = RankThreshold(Rank() + 1);
    engine::GameObject* bar = view->Find("ProgressBar");
    // With 30 points and a next threshold of 120 the bar stands at 0.25 and the label reads
    // "30/120". A threshold of 0 shows a full bar instead of dividing by zero.
    screen::SetBar(bar, next > 0 ? static_cast<float>(points) / static_cast<float>(next) : 1.0f);
    if (bar) goods::SetText(bar->Find("ProgressBarLabel"), std::to_string(points) + "/" + std::to_string(next));
}

void AchievementCtrl::OpenAchievementView() {
    engine::GameObject* view = achievementView.Get();
    goods::SetActive(view, true);
    goods::SetActive(hitAndKillView.Get(), false);
    goods::SetActive(helpView.Get(), false);
    if (!view) return;
    const int rank = Rank();
    auto& texts = LocalizationManager::GetInstance();
    goods::SetText(view->Find("CorporalLabel"), texts.GetValue(RankName(rank)));
    // Ranks count from 0 but the medal sprites from 1, so rank 0 shows "junxian_1".
    goods::SetSprite(view->Find("Medal"), "junxian_" + std::to_string(rank + 1));
    goods::SetText(view->Find("AchievementPLabel/score"), std::to_string(Points()));
    goods::SetText(view->Find("nextLevelLabel/NextMedalName"), texts.GetValue(RankName(rank + 1)));
    // The help view hides this bar, and CloseView closes help without bringing it back, so it is
    // switched on again at each opening.
    goods::SetActive(view->Find("ProgressBar"), true);
    ShowProgress(view);
    TestingRedDot();
    Localize(view);
}

void AchievementCtrl::CloseView() {
    goods::SetActive(achievementView.Get(), false);
    goods::SetActive(hitAndKillView.Get(), false);
    goods::SetActive(helpView.Get(), false);
    // Claims made on these pages can have added points, so the gun controller is asked to refresh
    // once the views are closed.
    if (GunController* gun = GunController::_instance.Get()) gun->RefreshMilitary();
}

void AchievementCtrl::ClickShareFBBtn() {
    PlayPopupClick();
    if (AttributionUtil* events = AttributionUtil::Instance()) events->AddShareStartEvent(SHARE_EVENT);
    if (FacebookCtrl* social = FacebookCtrl::_instance.Get()) social->FBShare();
}

void AchievementCtrl::ClickHelpBtn() {
    PlayPopupClick();
    engine::GameObject* help = helpView.Get();
    goods::SetActive(help, true);
    if (engine::GameObject* view = achievementView.Get()) goods::SetActive(view->Find("ProgressBar"), false);
    engine::GameObject* list = help ? help->Find("ScrollView/context") : nullptr;
    auto& texts = LocalizationManager::GetInstance();
    const int ranks = static_cast<int>(DataConfig::Instance().achievementData.size());
    // The list has a fixed set of items, with item k standing for rank k. Items beyond the rank
    // table are hidden, and ranks beyond the last item are not shown.
    for (int k = 0; list && k < list->ChildCount(); ++k) {
        engine::GameObject* item = list->Child(k);
        goods::SetActive(item, k < ranks);
        goods::SetText(item->Find("nameLabel"), texts.GetValue(RankName(k)));
        goods::SetSprite(item->Find("icon"), "junxian_" + std::to_string(k + 1));
    }
    Localize(help);
}

void AchievementCtrl::CloseHelpBtn() {
    PlayPopupClick();
    goods::SetActive(helpView.Get(), false);
    if (engine::GameObject* view = achievementView.Get()) goods::SetActive(view->Find("ProgressBar"), true);
}

// The goal pages.

engine::GameObject* AchievementCtrl::Rows() const {
    engine::GameObject* view = hitAndKillView.Get();
    return view ? view->Find("ScrollView") : nullptr;
}

void AchievementCtrl::OpenHitAndKillView() {
    PlayPopupClick();
    goods::SetActive(achievementView.Get(), false);
    goods::SetActive(hitAndKillView.Get(), true);
    // Header first, then the rows of the page last chosen, since hAKNowPage keeps its value while
    // the view is closed. Localize comes last, after the labels have been filled.
    UpdateHitAndKillView();
    initHAKData();
    Localize(hitAndKillView.Get());
}

void AchievementCtrl::UpdateHitAndKillView() {
    engine::GameObject* view = hitAndKillView.Get();
    if (view) {
        goods::SetText(view->Find("nextLevelLabel/nameLabel"),
                       LocalizationManager::GetInstance().GetValue(RankName(Rank() + 1)));
    }
    // Works for both views because each has a "ProgressBar" child of the same shape.
    ShowProgress(view);
    TestingRedDot();
}

void AchievementCtrl::FillRow(engine::GameObject& row, int n) {
    const int page = hAKNowPage;
    const int goal = Goal(page, n);
    goods::SetText(row.Find("PointLabel"), "+" + std::to_string(Reward(page, n)));
    goods::SetText(row.Find("nameLabel"), Title(page, goal));
    engine::GameObject* claim = row.Find("RevicedBtn");
    const bool met = IsMet(page, n);
    const bool claimed = IsClaimed(page, n);
    // A met goal shows the goal rather than the count, so 73 kills against 50 read "(50/ 50)",
    // while 30 kills read "(30/ 50)".
    const std::string shown = std::to_string(met ? goal : Counter(page));
    goods::SetText(row.Find("PLabel"), "(" + shown + "/ " + std::to_string(goal) + ")");
    goods::SetSprite(&row, met && !claimed ? "chengjiudi_2" : "chengjiudi_1");
    // The three conditions exclude each other, so exactly one of unfinished, received and claim is
    // switched on.
    goods::SetActive(row.Find("UnfinishBtn"), !met);
    goods::SetActive(row.Find("HasRevicedBtn"), met && claimed);
    goods::SetActive(claim, met && !claimed);
    if (claim) {
        if (met && !claimed) {
            screen::Pulse(*claim);
        } else {
            // The same row objects serve all pages, so a pulse started for one page has to be
            // stopped when the row shows a goal with nothing to claim.
            screen::StopPulse(*claim);
        }
    }
}

void AchievementCtrl::initHAKData() {
    // With an unknown page the rows and tabs stay as they were.
    if (!ValidPage(hAKNowPage)) return;
    engine::GameObject* rows = Rows();
    const int used = RowCount();
    for (int n = 0; rows && n < rows->ChildCount(); ++n) {
        engine::GameObject* row = rows->Child(n);
        goods::SetActive(row, n < used);
        if (n < used) FillRow(*row, n);
    }
    engine::GameObject* view = hitAndKillView.Get();
    engine::GameObject* tabs = view ? view->Find("ToggleA") : nullptr;
    for (int k = 0; tabs && k < tabs->ChildCount(); ++k)
        goods::SetActive(tabs->Child(k)->Find("pageH"), k == hAKNowPage);
}

void AchievementCtrl::ClickToggle(int _hAKNowPage) {
    PlayPopupClick();
    hAKNowPage = _hAKNowPage;
    initHAKData();
    Localize(hitAndKillView.Get());
}

void AchievementCtrl::RevicedA(int hAKItemNum) {
    const int page = hAKNowPage;
    // The button shows only on a met, unclaimed goal, but a repeated click or
    // a click by path must not pay twice or pay for a goal not reached.
    if (!ValidPage(page) || !IsMet(page, hAKItemNum) || IsClaimed(page, hAKItemNum)) return;
    GameSave* save = GameSave::_instance.Get();
    if (!save) return;
    save->SetAchievementNum(save->AchievementNum() + Reward(page, hAKItemNum));
    // Works on a copy, sets the one flag and hands the whole set back through the setter. IsMet
    // has already limited the row to RowCount.
    GameSave::RewardFlags flags = *Flags(*save, page);
    flags[static_cast<std::size_t>(hAKItemNum)] = 1;
    StoreFlags(*save, page, flags);
    // Has to follow StoreFlags, because the red dots count unclaimed goals and would still include
    // this one. Only the claimed row is refilled, as a claim does not change the counters the
    // other rows show.
    UpdateHitAndKillView();
    engine::GameObject* rows = Rows();
    if (rows && hAKItemNum < rows->ChildCount()) FillRow(*rows->Child(hAKItemNum), hAKItemNum);
    Localize(hitAndKillView.Get());
}

bool AchievementCtrl::TestingRedDot() {
    bool any = false;
    engine::GameObject* view = hitAndKillView.Get();
    engine::GameObject* tabs = view ? view->Find("ToggleA") : nullptr;
    for (int page = 0; page < PAGE_NUM; ++page) {
        const bool dot = Claimable(page) > 0;
        // No early exit, because the dot of each tab has to be set, on or off.
        any = any || dot;
        if (tabs && page < tabs->ChildCount()) goods::SetActive(tabs->Child(page)->Find("redDot"), dot);
    }
    if (engine::GameObject* rank = achievementView.Get()) goods::SetActive(rank->Find("HitAndKillBtn_1/redDot"), any);
    return any;
}

// Reports a kill or headshot goal at the moment the count equals it. The count is stored, so
// asking again before it changes does not report it twice: at 50 kills with a goal of 50 the first
// call gives true and the next false.
bool AchievementCtrl::TestingNewAchievement() {
    GameSave* save = GameSave::_instance.Get();
    if (!save) return false;
    const int kills = Counter(PAGE_KILL);
    const int heads = Counter(PAGE_HEADSHOT);
    for (int row = 0; row < RowCount(); ++row) {
        bool hit = false;
        if (kills == Goal(PAGE_KILL, row) && kills != save->LastRewardedKillNum()) {
            save->SetLastRewardedKillNum(kills);
            hit = true;
        }
        if (heads == Goal(PAGE_HEADSHOT, row) && heads != save->LastRewardedShootHeadNum()) {
            save->SetLastRewardedShootHeadNum(heads);
            hit = true;
        }
        // Returns only after both counters were checked, so a kill goal and a headshot goal in the
        // same row are reported as one.
        if (hit) return true;
    }
    return false;
}

}  // namespace game
