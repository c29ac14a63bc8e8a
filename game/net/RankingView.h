#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/data/BasePlayerData.h"
#include "game/net/LeaderBoardResp.h"
#include "game/net/Score.h"

namespace game {

class RankRow;

// What the two ranking views share: a list of the top rows from the server in
// a scroll view (it scrolls only past 5 rows), and the player's own row below
// it. The view is made on first opening and hidden, not destroyed, on closing.
class RankingView : public engine::Component {
public:
    static constexpr int TOP_COUNT = 20;
    static constexpr int ROWS_ON_SCREEN = 5;

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v) override;

    static constexpr const char* LOADING_TEXT = "Loading...";
    static constexpr const char* EMPTY_TEXT = "No ranking to show";

    void openView();
    void closeView();
    // Signs in to the social network, whose name and picture then show.
    void ClickLogin();

    bool IsOpen() const;
    bool IsInTopRank() const { return isInTopRank; }
    int RowCount() const;
    bool Scrolls() const;
    // The shown rows and the own row, for the dump.
    virtual nlohmann::json ToJson() const;
    // Where the player's own row stands in the list, -1 when it is not there.
    int MarkedRow() const;

    // Fills the list from an answer (what openView does when it arrives): the top rows, then,
    // when the player is below them, the rows around him that the answer holds.
    void Fill(const LeaderBoardResp& answer);

protected:
    // What this ranking asks for, and how it fills its rows.
    virtual void RequestList() = 0;
    virtual void FillRow(RankRow& row, const LeaderBoard& entry) = 0;
    virtual void FillOwnNotListed(RankRow& row) = 0;
    virtual nlohmann::json RowJson(const RankRow& row) const = 0;
    virtual void OnOpened() {}
    virtual void OnClosed() {}

    // Empties the list and asks for it again, the view staying as it is.
    void Reload();
    // Each request is numbered: an answer to one that a later request replaced is dropped.
    int NextRequest() { return ++requestSerial_; }
    bool IsLatest(int request) const { return request == requestSerial_; }

    void ShowError(const std::string& error);
    void SetEmptyText(const std::string& text);
    void ClearRows();
    void FillFrom(RankRow& row, const LeaderBoard& entry, const BasePlayerData& record, int rank, bool own);
    RankRow* OwnRow() const;
    // The player's own row when the list does not hold him, `place` in the rank's place.
    void FillOwnUnlisted(RankRow& own, const std::string& place);

    engine::Handle<engine::GameObject> grid;
    engine::Handle<engine::GameObject> scrollView;
    engine::Handle<engine::GameObject> selfItem;
    engine::Handle<engine::GameObject> emptyLabel;   // over the list while it has no rows
    engine::Handle<engine::GameObject> loginButton;  // shown while nobody is signed in
    engine::TemplateRef itemTemplate;
    bool isInTopRank = false;

private:
    int requestSerial_ = 0;
};

// The score ranking: the best scores.
// The score ranking: the best scores, of all time or of this week, on two tabs.
class CheckRankCtrl : public RankingView {
public:
    static constexpr const char* TEMPLATE = "Prefabs/UI/CheckRankView";
    static inline engine::Handle<CheckRankCtrl> _instance;
    // The rows asked for on either side of the player when he is below the top rows.
    static constexpr int AROUND_ROWS = 2;
    static constexpr const char* ALL_TIME_TEXT = "ALL TIME";
    static constexpr const char* THIS_WEEK_TEXT = "THIS WEEK";
    enum class Tab { allTime, thisWeek };
    // Opens the view, making it under UINode the first time.
    static CheckRankCtrl* Open(engine::Engine& engine);

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v) override;
    nlohmann::json ToJson() const override;

    // The tab buttons: each shows its board, the tapped one marked.
    void ShowAllTime() { SelectTab(Tab::allTime); }
    void ShowThisWeek() { SelectTab(Tab::thisWeek); }
    Tab SelectedTab() const { return tab_; }
    static const char* TabName(Tab tab) { return tab == Tab::allTime ? "allTime" : "thisWeek"; }

protected:
    void RequestList() override;
    void FillRow(RankRow& row, const LeaderBoard& entry) override;
    void FillOwnNotListed(RankRow& row) override;
    nlohmann::json RowJson(const RankRow& row) const override;
    // Every opening starts on the all-time board.
    void OnOpened() override;

private:
    void SelectTab(Tab tab);
    void MarkTabs();
    void SwitchTo(Tab tab);

    engine::Handle<engine::GameObject> allTimeTab;
    engine::Handle<engine::GameObject> weekTab;
    Tab tab_ = Tab::allTime;
    // Whether the player is among the top rows, per board (isInTopRank is the shown board's).
    bool listedOn_[2] = {false, false};
    std::int64_t periodEnd_ = 0;  // of the week shown, 0 before its answer
};

// The achievement ranking: military rank and achievement points.
class AchievementRankCtrl : public RankingView {
public:
    static constexpr const char* TEMPLATE = "Prefabs/UI/AchievementRankView";
    static inline engine::Handle<AchievementRankCtrl> _instance;
    static AchievementRankCtrl* Open(engine::Engine& engine);

    void Awake() override;
    void OnDestroy() override;

    void UploadScore();
    std::vector<Score> GetListScore() const;

protected:
    void RequestList() override;
    void FillRow(RankRow& row, const LeaderBoard& entry) override;
    void FillOwnNotListed(RankRow& row) override;
    nlohmann::json RowJson(const RankRow& row) const override;
    void OnOpened() override;
    void OnClosed() override;

private:
    bool returnToAchievements_ = false;
};

}  // namespace game
