/*
 * Runs a ranking window from opening to closing. openView activates it and Reload clears the rows,
 * shows the loading text and asks for the list through RequestList. Fill turns an answer into
 * rows, marks the player's own and copies it to the separate own row, while ShowError handles a
 * failed request. closeView calls NextRequest before it clears and hides the window, and Fill
 * ignores answers while the window is inactive.
 */
#include "game/net/RankingView.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/LocalizeLabels.h"
#include "engine/ui/ScrollView.h"
#include "game/data/GameData.h"
#include "game/data/LocalizationManager.h"
#include "game/data/SerializationHelper.h"
#include "game/net/CheckRankItem.h"
#include "game/run/GameController.h"
#include "game/sdk/FacebookCtrl.h"
#include "game/sdk/social/LocalSocialNetwork.h"

namespace game {

void RankingView::Awake() {
    Expose("openView", [this] { openView(); });
    Expose("closeView", [this] { closeView(); });
    Expose("ClickLogin", [this] { ClickLogin(); });
}

void RankingView::ClickLogin() {
    // The view is refreshed only if the login is complete when FBLogin returns; otherwise it stays
    // as it is.
    if (FacebookCtrl* social = FacebookCtrl::_instance.Get()) social->FBLogin();
    // Shown again with the account's name and picture.
    if (engine().Service<LocalSocialNetwork>().IsLoggedIn()) openView();
}

void RankingView::SetEmptyText(const std::string& text) {
    engine::GameObject* object = emptyLabel.Get();
    auto* label = object ? object->GetComponent<engine::Label>() : nullptr;
    if (!label) return;
    // An empty text clears the label and is not looked up as a translation key.
    label->SetText(text.empty() ? text : LocalizationManager::GetInstance().GetValue(text));
}

void RankingView::VisitFields(engine::FieldVisitor& v) {
    v("grid", grid);
    v("scrollView", scrollView);
    v("selfItem", selfItem);
    v("emptyLabel", emptyLabel);
    v("loginButton", loginButton);
    v("itemTemplate", itemTemplate);
}

void RankingView::openView() {
    // Activated before the request, because Fill drops an answer while IsOpen is false.
    gameObject().SetActive(true);
    if (engine::GameObject* login = loginButton.Get()) {
        login->SetActive(!engine().Service<LocalSocialNetwork>().IsLoggedIn());
    }
    OnOpened();
    Reload();
}

void RankingView::Reload() {
    // A second opening shows the list once, not twice.
    ClearRows();
    SetEmptyText(LOADING_TEXT);
    // Until the answer says where he stands, his own row shows him without a place.
    if (!isInTopRank) {
        if (RankRow* own = OwnRow()) FillOwnUnlisted(*own, RankRow::UNKNOWN_PLACE);
    }
    if (engine::GameObject* scroll = scrollView.Get()) {
        // Nothing to scroll while loading. Fill enables it again if the rows do not fit.
        if (auto* view = scroll->GetComponent<engine::ScrollView>()) view->SetEnabled(false);
    }
    // Comes last, so that even an answer given at once would not be wiped by the steps above.
    RequestList();
}

void RankingView::closeView() {
    NextRequest();  // an answer still on its way finds the view closed
    ClearRows();
    gameObject().SetActive(false);
    OnClosed();
}

bool RankingView::IsOpen() const {
    return gameObject().ActiveInHierarchy();
}

void RankingView::ShowError(const std::string& error) {
    engine::Log::Warning("ranking: " + error);
    // Rows already on screen stay, and the empty text appears only when there are none.
    if (RowCount() == 0) SetEmptyText(EMPTY_TEXT);
    GameController* run = GameController::_instance.Get();
    engine::GameObject* debug = run ? run->DebugLabel() : nullptr;
    if (auto* label = debug ? debug->GetComponent<engine::Label>() : nullptr) label->SetText(error);
}

// Takes the last child each time until none is left. The loop relies on DestroyImmediate removing
// the child at once; with a deferred removal the count would not fall.
void RankingView::ClearRows() {
    engine::GameObject* list = grid.Get();
    if (!list) return;
    while (list->ChildCount() > 0) engine().DestroyImmediate(*list->Child(list->ChildCount() - 1));
}

int RankingView::RowCount() const {
    engine::GameObject* list = grid.Get();
    return list ? list->ChildCount() : 0;
}

bool RankingView::Scrolls() const {
    engine::GameObject* scroll = scrollView.Get();
    auto* view = scroll ? scroll->GetComponent<engine::ScrollView>() : nullptr;
    return view && view->Enabled();
}

RankRow* RankingView::OwnRow() const {
    engine::GameObject* own = selfItem.Get();
    return own ? own->GetComponent<RankRow>() : nullptr;
}

void RankingView::Fill(const LeaderBoardResp& answer) {
    if (!IsOpen()) return;  // closed before the answer came
    // Fill builds the whole list, so rows from an earlier answer must go or they would show twice.
    ClearRows();
    engine::GameObject* list = grid.Get();
    if (!list) return;
    const BasePlayerData& self = GameData::Instance().PlayerData();
    int shown = 0;
    bool listed = false;
    // One row of the list; true when it is the player's own.
    auto add = [&](const LeaderBoard& entry, int rank) {
        std::string error;
        // User_Info holds the player's record as JSON text, from which the name, the picture and
        // the id are taken.
        const auto record = SerializationHelper::FromJson<BasePlayerData>(entry.User_Info, &error);
        // A bad record costs just its own row. Ranks come from the position in the answer, so if
        // the second row is skipped the third still shows 3.
        if (!record) {
            engine::Log::Warning("ranking: row " + std::to_string(rank) + " skipped: its record " +
                                 (entry.User_Info.empty() ? std::string("is missing") : error));
            return false;
        }
        engine::GameObject* made = engine().Instantiate(itemTemplate, list);
        RankRow* row = made ? made->GetComponent<RankRow>() : nullptr;
        if (!row) return false;
        ++shown;
        FillFrom(*row, entry, *record, rank, false);
        // An empty id matches nobody; otherwise a player without an id would be taken for every
        // row that lacks one.
        const bool mine = !record->uId.empty() && record->uId == self.uId;
        if (mine) {
            row->SetMarked(true);
            // The own row is filled from the same entry, so both show the same place and values.
            if (RankRow* own = OwnRow()) FillFrom(*own, entry, *record, rank, true);
        }
        return mine;
    };
    int lastTopRank = 0;
    for (std::size_t i = 0; i < answer.List.size(); ++i) {
        // The position counts from 0 and places from 1. After the loop this is the last place the
        // top list covers.
        lastTopRank = static_cast<int>(i) + 1;
        if (add(answer.List[i], lastTopRank)) {
            listed = true;
            isInTopRank = true;
        }
    }
    // Below the top rows, his neighbours follow them; rows the top already shows are not repeated.
    bool around = false;
    if (!listed) {
        // Starts at the last top place: after 100 top rows, neighbours ranked 98 to 104 add just
        // 101 to 104. Each accepted row raises the limit, so a repeated rank is dropped too.
        int previous = lastTopRank;
        for (const LeaderBoard& entry : answer.Around) {
            if (entry.Rank <= previous) continue;  // out of order, or already shown
            previous = entry.Rank;
            // add draws each neighbour but returns true just for the player's own row, so around
            // means that his place was found.
            if (add(entry, entry.Rank)) around = true;
        }
    }
    if (!isInTopRank && !around) {
        if (RankRow* own = OwnRow()) FillOwnUnlisted(*own, RankRow::NOT_LISTED);
    }
    if (engine::GameObject* scroll = scrollView.Get()) {
        if (auto* view = scroll->GetComponent<engine::ScrollView>()) {
            view->GoToPage(0, true);
            // One page is one row further down: three rows more than fit give 4 pages, and a list
            // that fits gives 1.
            view->pageCount = std::max(1, shown - ROWS_ON_SCREEN + 1);
            view->SetEnabled(shown > ROWS_ON_SCREEN);
        }
    }
    // Laid out once, after all rows exist.
    if (auto* layout = list->GetComponent<engine::Grid>()) layout->Reposition();
    // shown counts the rows really made, so an answer whose records were all unreadable also gets
    // the empty text.
    SetEmptyText(shown == 0 ? EMPTY_TEXT : "");
    // Translation runs after the rows are built, so that their labels are covered as well.
    auto& texts = LocalizationManager::GetInstance();
    engine::LocalizeLabels(gameObject(), [&texts](const std::string& text) { return texts.GetValue(text); });
}

// Fills the own row from the local record, as there is no entry for it: with "-" while loading and
// with NOT_LISTED once an answer came without him.
void RankingView::FillOwnUnlisted(RankRow& own, const std::string& place) {
    const BasePlayerData& self = GameData::Instance().PlayerData();
    own.SetPlace(place);
    own.SetPhoto(self.fbId, self.uId);
    // An account name of one character or none counts as missing, and the player's game name is
    // shown.
    own.SetName(self.fbName.size() > 1 ? self.fbName : self.name);
    FillOwnNotListed(own);
}

void RankingView::FillFrom(RankRow& row, const LeaderBoard& entry, const BasePlayerData& record, int rank, bool own) {
    row.SetRank(rank);
    row.SetPhoto(record.fbId, record.uId);
    if (own) {
        // For the own row the account name comes from the local record, not from the copy in the
        // list, which may date from before a login.
        const BasePlayerData& self = GameData::Instance().PlayerData();
        row.SetName(self.fbName.size() > 1 ? self.fbName : record.name);
    } else {
        row.SetName(record.fbName.size() > 1 ? record.fbName : record.name);
    }
    FillRow(row, entry);
}

// The 0-based position of the first marked row, or -1 when there is no list or no marked row.
int RankingView::MarkedRow() const {
    engine::GameObject* list = grid.Get();
    for (int i = 0; list && i < list->ChildCount(); ++i) {
        if (auto* row = list->Child(i)->GetComponent<RankRow>(); row && row->Marked()) return i;
    }
    return -1;
}

nlohmann::json RankingView::ToJson() const {
    nlohmann::json rows = nlohmann::json::array();
    if (engine::GameObject* list = grid.Get()) {
        for (int i = 0; i < list->ChildCount(); ++i) {
            if (auto* row = list->Child(i)->GetComponent<RankRow>()) rows.push_back(RowJson(*row));
        }
    }
    // Without an own row its member in the dump is null.
    const RankRow* own = OwnRow();
    return {{"rows", rows},
            {"own", own ? RowJson(*own) : nlohmann::json()},
            {"isInTopRank", isInTopRank},
            {"marked", MarkedRow()},
            {"scrolls", Scrolls()}};
}

}  // namespace game
