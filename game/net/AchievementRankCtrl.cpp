/*
 * Runs the achievement ranking view, from the upload of the player's achievement count to the rows
 * filled from the top list. GetListScore builds the score that both the upload and the fetch send,
 * while a row takes its level from Key_Int_2 and its points from Key_Int_3. Answers come back
 * through callbacks that reach the view by handle. An achievement view that is active when the
 * ranking opens is closed, and a flag has OnClosed open it again.
 */
#include <algorithm>

#include "engine/Engine.h"
#include "game/InstanceHandle.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/meta/AchievementCtrl.h"
#include "game/net/RankAchievementItem.h"
#include "game/net/RankingView.h"
#include "game/net/ServiceRequests.h"

namespace game {

// Only declared here: the body and the instantiation for AchievementRankCtrl are in
// CheckRankCtrl.cpp, and a further controller type must be instantiated there too or it will not
// link.
template <class Ctrl>
Ctrl* OpenRanking(engine::Engine& engine);

AchievementRankCtrl* AchievementRankCtrl::Open(engine::Engine& engine) {
    return OpenRanking<AchievementRankCtrl>(engine);
}

void AchievementRankCtrl::Awake() {
    RankingView::Awake();
    Expose("UploadScore", [this] { UploadScore(); });
    ClaimInstance(_instance, this);
}

void AchievementRankCtrl::OnDestroy() {
    ReleaseInstance(_instance, this);
}

// Without a save the list still has its one entry, with value 0. A float holds whole counts
// exactly up to 16,777,216.
std::vector<Score> AchievementRankCtrl::GetListScore() const {
    GameSave* save = GameSave::_instance.Get();
    return {Score(3, KeyIntType::positive, save ? static_cast<float>(save->AchievementNum()) : 0)};
}

void AchievementRankCtrl::UploadScore() {
    ServiceRequests::UploadScore(engine(), {}, {}, 1, GetListScore());
}

void AchievementRankCtrl::OnOpened() {
    AchievementCtrl* achievements = AchievementCtrl::_instance.Get();
    engine::GameObject* view = achievements ? achievements->achievementView.Get() : nullptr;
    // Back to the rank screen on closing only when it was opened from there.
    if (view && view->ActiveInHierarchy()) {
        returnToAchievements_ = true;
        achievements->CloseView();
    }
}

void AchievementRankCtrl::OnClosed() {
    AchievementCtrl* achievements = AchievementCtrl::_instance.Get();
    if (achievements && returnToAchievements_) achievements->OpenAchievementView();
    // Cleared even when nothing was reopened, so that a later opening from elsewhere does not
    // inherit it.
    returnToAchievements_ = false;
}

// The upload is issued before the fetch, but no callback links them: the list is asked for
// whatever becomes of the upload.
void AchievementRankCtrl::RequestList() {
    UploadScore();
    // The view may be gone when the answer arrives; the null test in each callback then drops it.
    engine::Handle<AchievementRankCtrl> self(this);
    ServiceRequests::GetLeaderBord(
        engine(),
        [self](const LeaderBoardResp& answer) {
            if (AchievementRankCtrl* view = self.Get()) view->Fill(answer);
        },
        [self](const std::string& error) {
            if (AchievementRankCtrl* view = self.Get()) view->ShowError(error);
        },
        1, TOP_COUNT, GetListScore());
}

namespace {

// A negative level looks up name 0; a level without a name shows as its number, so 40 gives "40".
std::string RankNameOf(int level) {
    const auto name = DataConfig::Instance().achievementData.NameAt(static_cast<std::size_t>(std::max(0, level)));
    return name ? *name : std::to_string(level);
}

}  // namespace

void AchievementRankCtrl::FillRow(RankRow& row, const LeaderBoard& entry) {
    if (auto* item = dynamic_cast<RankAchievementItem*>(&row)) {
        // A level the game does not know keeps to the badges it has.
        const int ranks = static_cast<int>(DataConfig::Instance().achievementData.size());
        // With 10 ranks, level 14 takes badge 9 while its text still comes from 14. The inner max
        // covers an empty table: the upper bound would be -1, and std::clamp is undefined when it
        // lies below the lower one.
        const int badge = std::clamp(entry.Key_Int_2, 0, std::max(0, ranks - 1));
        item->SetAchievement(badge, RankNameOf(entry.Key_Int_2));
        item->SetPoints(entry.Key_Int_3);
    }
}

// The player has no entry in the list here, so the values come from the local save, or are 0
// without one.
void AchievementRankCtrl::FillOwnNotListed(RankRow& row) {
    GameSave* save = GameSave::_instance.Get();
    if (auto* item = dynamic_cast<RankAchievementItem*>(&row)) {
        const int level = save ? save->AchievementLevel() : 0;
        item->SetAchievement(level, std::to_string(level));
        item->SetPoints(save ? save->AchievementNum() : 0);
    }
}

// Reads back the labels, so the points are text here, and a row of another type gives empty
// strings.
nlohmann::json AchievementRankCtrl::RowJson(const RankRow& row) const {
    const auto* item = dynamic_cast<const RankAchievementItem*>(&row);
    return {{"rank", row.RankText()},
            {"name", row.NameText()},
            {"achievement", item ? item->AchievementText() : ""},
            {"points", item ? item->PointText() : ""}};
}

}  // namespace game
