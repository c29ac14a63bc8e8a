/*
 * Opens either ranking and runs the score ranking. OpenRanking reuses the live controller or makes
 * one from its template, then opens its view. For the score ranking, RequestList fetches the top
 * list with the current run's scores, and FillRow shows Key_Int_1 of an entry. The player's own
 * unlisted row shows the best score of the local save instead.
 */
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/InstanceHandle.h"
#include "game/data/GameSave.h"
#include "game/net/CheckRankItem.h"
#include "game/net/RankingView.h"
#include "game/net/ServiceRequests.h"
#include "game/run/GameController.h"

namespace game {

// Both rankings are made from their template under UINode on first opening.
template <class Ctrl>
Ctrl* OpenRanking(engine::Engine& engine) {
    // Awake claims _instance, which is how a later opening finds the controller made by an earlier
    // one.
    Ctrl* ctrl = Ctrl::_instance.Get();
    if (!ctrl) {
        engine::GameObject* ui = engine.FindObject("UINode");
        engine::GameObject* made = ui ? engine.Instantiate(Ctrl::TEMPLATE, ui) : nullptr;
        ctrl = made ? made->GetComponent<Ctrl>() : nullptr;
        // One test covers three failures: no UINode, no object made, or an object without the
        // controller. Callers get null.
        if (!ctrl) {
            engine::Log::Error(std::string("ranking: cannot make ") + Ctrl::TEMPLATE);
            return nullptr;
        }
    }
    ctrl->openView();
    return ctrl;
}
// These put the code for both types into this file, where the template body is;
// AchievementRankCtrl.cpp sees just a declaration and links against the second.
template CheckRankCtrl* OpenRanking<CheckRankCtrl>(engine::Engine&);
template AchievementRankCtrl* OpenRanking<AchievementRankCtrl>(engine::Engine&);

CheckRankCtrl* CheckRankCtrl::Open(engine::Engine& engine) {
    return OpenRanking<CheckRankCtrl>(engine);
}

void CheckRankCtrl::Awake() {
    RankingView::Awake();
    ClaimInstance(_instance, this);
}

void CheckRankCtrl::OnDestroy() {
    ReleaseInstance(_instance, this);
}

void CheckRankCtrl::RequestList() {
    GameController* run = GameController::_instance.Get();
    // Outside a run the fetch still needs a key, so it sends key 1 with 0.
    const std::vector<Score> keys = run ? run->GetListScore() : std::vector<Score>{Score(1, KeyIntType::positive, 0)};
    engine::Handle<CheckRankCtrl> self(this);
    ServiceRequests::GetLeaderBord(
        engine(),
        [self](const LeaderBoardResp& answer) {
            if (CheckRankCtrl* view = self.Get()) view->Fill(answer);
        },
        [self](const std::string& error) {
            if (CheckRankCtrl* view = self.Get()) view->ShowError(error);
        },
        1, TOP_COUNT, keys);
}

void CheckRankCtrl::FillRow(RankRow& row, const LeaderBoard& entry) {
    if (auto* item = dynamic_cast<CheckRankItem*>(&row)) item->SetScore(entry.Key_Int_1);
}

void CheckRankCtrl::FillOwnNotListed(RankRow& row) {
    GameSave* save = GameSave::_instance.Get();
    if (auto* item = dynamic_cast<CheckRankItem*>(&row)) item->SetScore(save ? save->BestScore() : 0);
}

nlohmann::json CheckRankCtrl::RowJson(const RankRow& row) const {
    const auto* item = dynamic_cast<const CheckRankItem*>(&row);
    return {{"rank", row.RankText()}, {"name", row.NameText()}, {"score", item ? item->ScoreText() : ""}};
}

}  // namespace game
