/*
 * Opens the score ranking and feeds its two tabs, all-time and this week. Open finds or makes the
 * view; choosing a tab goes through SwitchTo, which swaps the per-tab state, and then reloads.
 * RequestList asks for the board of the current tab and numbers each request, so that only the
 * answer to the newest one reaches the rows. The tab also decides where the player's own score
 * comes from when they are not listed.
 */
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Platform.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/InstanceHandle.h"
#include "game/data/GameSave.h"
#include "game/net/CheckRankItem.h"
#include "game/net/RankingView.h"
#include "game/net/ServiceRequests.h"
#include "game/net/WeekBest.h"
#include "game/run/GameController.h"

namespace game {

// Both rankings are made from their template under UINode on first opening.
template <class Ctrl>
Ctrl* OpenRanking(engine::Engine& engine) {
    // An existing view is reused. Without UINode, the template or its component, the failure is
    // logged and the caller gets null, so the result has to be checked.
    Ctrl* ctrl = Ctrl::_instance.Get();
    if (!ctrl) {
        engine::GameObject* ui = engine.FindObject("UINode");
        engine::GameObject* made = ui ? engine.Instantiate(Ctrl::TEMPLATE, ui) : nullptr;
        ctrl = made ? made->GetComponent<Ctrl>() : nullptr;
        if (!ctrl) {
            engine::Log::Error(std::string("ranking: cannot make ") + Ctrl::TEMPLATE);
            return nullptr;
        }
    }
    ctrl->openView();
    return ctrl;
}
// The template's body is visible only here, so each ranking that other files open needs its own
// instantiation line.
template CheckRankCtrl* OpenRanking<CheckRankCtrl>(engine::Engine&);
template AchievementRankCtrl* OpenRanking<AchievementRankCtrl>(engine::Engine&);

CheckRankCtrl* CheckRankCtrl::Open(engine::Engine& engine) {
    return OpenRanking<CheckRankCtrl>(engine);
}

void CheckRankCtrl::Awake() {
    RankingView::Awake();
    Expose("ShowAllTime", [this] { ShowAllTime(); });
    Expose("ShowThisWeek", [this] { ShowThisWeek(); });
    ClaimInstance(_instance, this);
}

void CheckRankCtrl::OnDestroy() {
    ReleaseInstance(_instance, this);
}

void CheckRankCtrl::VisitFields(engine::FieldVisitor& v) {
    RankingView::VisitFields(v);
    v("allTimeTab", allTimeTab);
    v("weekTab", weekTab);
}

// Opening starts on the all-time tab, whichever was shown last. This only switches the state;
// unlike SelectTab it does not call Reload.
void CheckRankCtrl::OnOpened() {
    SwitchTo(Tab::allTime);
}

// Ignored while the view is closed. Choosing the tab already shown still reloads its list.
void CheckRankCtrl::SelectTab(Tab tab) {
    if (!IsOpen()) return;
    SwitchTo(tab);
    Reload();
}

// Whether the player is listed is kept per tab: the week's list is not the all-time one.
void CheckRankCtrl::SwitchTo(Tab tab) {
    // The flag must be stored under the old tab before tab_ changes. Going from all-time (listed)
    // to the week (not listed) stores true for all-time and then loads false; the other order
    // would write all-time's flag over the week's.
    listedOn_[static_cast<int>(tab_)] = isInTopRank;
    tab_ = tab;
    isInTopRank = listedOn_[static_cast<int>(tab_)];
    MarkTabs();
}

namespace {

// The selected tab is filled in the list's warm red with white text; the other is plain.
constexpr engine::Color SELECTED_TAB{0xb5 / 255.0f, 0x47 / 255.0f, 0x1b / 255.0f, 1.0f};
// Channels are bytes scaled to 0..1: 0xe2 is 226, and 226 / 255 is about 0.89.
constexpr engine::Color PLAIN_TAB{0xe2 / 255.0f, 0xd2 / 255.0f, 0xb0 / 255.0f, 1.0f};
constexpr engine::Color SELECTED_TAB_TEXT = engine::Color::White();
constexpr engine::Color PLAIN_TAB_TEXT{0x7a / 255.0f, 0x5c / 255.0f, 0x3a / 255.0f, 1.0f};

// A tab that is not set is skipped, and one without a sprite or a label gets just the part it has.
void MarkTab(engine::GameObject* tab, bool selected) {
    if (!tab) return;
    if (auto* back = tab->GetComponent<engine::Sprite>()) back->SetColor(selected ? SELECTED_TAB : PLAIN_TAB);
    if (auto* label = tab->GetComponentInChildren<engine::Label>()) {
        label->SetColor(selected ? SELECTED_TAB_TEXT : PLAIN_TAB_TEXT);
    }
}

}  // namespace

void CheckRankCtrl::MarkTabs() {
    MarkTab(allTimeTab.Get(), tab_ == Tab::allTime);
    MarkTab(weekTab.Get(), tab_ == Tab::thisWeek);
}

void CheckRankCtrl::RequestList() {
    // Outside a run there is no score list to take the keys from, so a single positive key with
    // score 0 is used and the board can still be asked for.
    GameController* run = GameController::_instance.Get();
    const std::vector<Score> allKeys =
        run ? run->GetListScore() : std::vector<Score>{Score(1, KeyIntType::positive, 0)};
    // The week's board ranks the best score alone.
    const bool week = tab_ == Tab::thisWeek;
    const std::vector<Score> keys = week ? std::vector<Score>{allKeys.front()} : allKeys;
    engine::Handle<CheckRankCtrl> self(this);
    // Numbered before the request goes out and captured by both callbacks. If all-time is request
    // 1 and the player moves to the week as request 2, a late answer or error for 1 is dropped and
    // cannot overwrite the week's list.
    const int request = NextRequest();
    // Cleared while waiting, so that ToJson does not report the previous tab's end time.
    periodEnd_ = 0;
    ServiceRequests::GetLeaderBord(
        engine(),
        [self, request](const LeaderBoardResp& answer) {
            CheckRankCtrl* view = self.Get();
            if (!view || !view->IsLatest(request)) return;  // another tab was asked for since
            view->periodEnd_ = answer.PeriodEnd;
            view->Fill(answer);
        },
        [self, request](const std::string& error) {
            if (CheckRankCtrl* view = self.Get(); view && view->IsLatest(request)) view->ShowError(error);
        },
        week ? ServiceRequests::WEEK_LEVEL : ServiceRequests::ALL_TIME_LEVEL, TOP_COUNT, keys, AROUND_ROWS);
}

void CheckRankCtrl::FillRow(RankRow& row, const LeaderBoard& entry) {
    if (auto* item = dynamic_cast<CheckRankItem*>(&row)) item->SetScore(entry.Key_Int_1);
}

// The player is missing from the answer, so the score comes from the device: this week's best as
// of the platform's current time, or the saved all-time best, which is 0 when there is no save.
void CheckRankCtrl::FillOwnNotListed(RankRow& row) {
    auto* item = dynamic_cast<CheckRankItem*>(&row);
    if (!item) return;
    if (tab_ == Tab::thisWeek) {
        item->SetScore(WeekBest::Current(engine().Store(), engine().GetPlatform().Now()));
        return;
    }
    GameSave* save = GameSave::_instance.Get();
    item->SetScore(save ? save->BestScore() : 0);
}

nlohmann::json CheckRankCtrl::ToJson() const {
    nlohmann::json shown = RankingView::ToJson();
    shown["tab"] = TabName(tab_);
    // The key is left out while the end is unknown, so a reader must not expect it in every
    // result.
    if (periodEnd_ > 0) shown["periodEnd"] = periodEnd_;
    return shown;
}

nlohmann::json CheckRankCtrl::RowJson(const RankRow& row) const {
    // A row of another type still gives its rank and name, with an empty score.
    const auto* item = dynamic_cast<const CheckRankItem*>(&row);
    return {{"rank", row.RankText()}, {"name", row.NameText()}, {"score", item ? item->ScoreText() : ""}};
}

}  // namespace game
