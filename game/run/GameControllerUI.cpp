/*
 * Keeps the play screen's labels and bars in step with the run's numbers, and handles pausing, the
 * dropped box, score upload and two menu buttons. UpdateUI rewrites the whole display, while
 * RefreshScoreLabel and ShowCoinNum redraw one value after a change. The handlers look up their
 * services and views on each call and skip the ones that are absent.
 */
#include <string>

#include "engine/Engine.h"
#include "engine/resources/Platform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "game/combat/GunController.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/data/LocalizationManager.h"
#include "game/net/ServiceRequests.h"
#include "game/net/WeekBest.h"
#include "game/run/GameController.h"
#include "game/sdk/AttributionUtil.h"
#include "game/sdk/FacebookCtrl.h"
#include "game/ui/AudioCtrl.h"
#include "game/ui/TipBoxCtrl.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

std::string ScoreBannerText(int score) {
    return LocalizationManager::GetInstance().GetValue("score") + ":\n" + std::to_string(score);
}

}  // namespace

// Redraws every value from current state, so it can be called at any time. Chinese needs its own
// branch because the number stands inside the phrase; the other languages share the English form.
void GameController::UpdateUI() {
    auto& texts = LocalizationManager::GetInstance();
    if (texts.LanguageNum() == LocalizationManager::CHINESE) {
        SetLabel(levelLabel, "第" + std::to_string(level) + "关");
    } else {
        SetLabel(levelLabel, "level " + std::to_string(level));
    }
    SetLabel(scoreLabel, ScoreBannerText(Score()));
    // The bar takes a fraction: exp 3 of maxExp 4 shows 0.75. A maxExp of 0 shows an empty bar
    // instead of dividing by zero.
    if (engine::GameObject* bar = levelBar.Get()) {
        if (auto* progress = bar->GetComponent<engine::ProgressBar>())
            progress->SetValue(maxExp > 0 ? exp / maxExp : 0);
    }
    const int best = GameSave::_instance ? GameSave::_instance->BestScore() : 0;
    SetLabel(bestLabel, texts.GetValue("best") + ":" + std::to_string(best));
    ShowCoinNum();
    // The bullet count is written only in experience mode; otherwise the label keeps its last
    // text.
    if (GunController* gun = gunCtrl.Get(); gun && gun->IsExperience()) {
        SetLabel(bulletLabel, std::to_string(gun->ExperienceNum()) + "/" + std::to_string(DataConfig::EXPERIENCE_NUM));
    }
}

void GameController::RefreshScoreLabel() {
    SetLabel(scoreLabel, ScoreBannerText(Score()));
}

void GameController::ShowCoinNum() {
    const std::string text = std::to_string(coinNum);
    SetLabel(coinLabel, text);
    // The count grows rightwards from the coin and pulses to 1.4 times its
    // size when coins come in: past four digits the type gets smaller so the
    // pulsing count still ends inside the screen.
    if (engine::GameObject* o = coinLabel.Get()) {
        if (auto* label = o->GetComponent<engine::Label>()) {
            // Shrinks the type so the text stays about four full-size digits wide. Five digits
            // give 34 * 4 / 5 = 27 and six give 22, rounded down by integer division.
            constexpr int fullSize = 34;
            constexpr int digitsAtFullSize = 4;
            const int digits = static_cast<int>(text.size());
            label->fontSize = digits <= digitsAtFullSize ? fullSize : fullSize * digitsAtFullSize / digits;
        }
    }
}

// Adds a signed amount, so a negative one spends coins. The pulse and the sound are the same
// either way, and the sequence ends at scale 1 after 0.8 s.
void GameController::AddCoin(int _Coin) {
    // Spenders check the balance first; nothing is compared here.
    SetCoinNum(CoinNum() + _Coin);
    ShowCoinNum();
    if (engine::GameObject* label = coinLabel.Get()) {
        engine()
            .Tweens()
            .Sequence(label->Id())
            .Append(engine::DoScale(*label, 1.4f, 0.2f))
            .Append(engine::DoScale(*label, 1.0f, 0.2f))
            .Append(engine::DoScale(*label, 1.4f, 0.2f))
            .Append(engine::DoScale(*label, 1.0f, 0.2f));
    }
    if (AudioCtrl* audio = AudioCtrl::Instance()) audio->PlayEVDailyCoinsAudio();
}

// Toggles the pause, going by the clock rather than isPause, so a clock stopped by timezazo also
// counts as paused. Resuming calls StartGame, which lets touches fire even if the run had not yet
// been marked as started.
void GameController::PauseGame() {
    auto& clock = engine().Time();
    if (clock.TimeScale() == 0) {
        isPause = false;
        SetActive(pauseView, false);
        // Play resumes at half speed until the next scene load.
        clock.SetTimeScale(0.5f);
        StartGame();
        return;
    }
    isPause = true;
    // Bullets in flight are removed, so none is left to strike after the resume.
    for (engine::GameObject* bullet : engine().FindAllWithTag("Bullet")) engine().Destroy(*bullet);
    SetActive(pauseView, true);
    clock.SetTimeScale(0);
}

// Fades the box over 0.5 s and destroys it after 1 s, which leaves the fade time to finish.
void GameController::HideBox() {
    engine::GameObject* dropped = box.Get();
    if (!dropped) return;
    if (auto* sprite = dropped->GetComponentInChildren<engine::Sprite>()) engine::DoFade(*sprite, 0, 0.5f);
    engine().Destroy(*dropped, 1);
}

// Sends the all-time scores on every call and the week's score only when it is above 0, so a week
// without a run puts no zero on the board.
void GameController::UploadScore() {
    const std::vector<game::Score> scores = GetListScore();
    ServiceRequests::UploadScore(engine(), {}, {}, ServiceRequests::ALL_TIME_LEVEL, scores);
    // The week's board ranks the best score of this week's runs alone; nothing before the first.
    const int week = WeekBest::Current(engine().Store(), engine().GetPlatform().Now());
    if (week > 0) {
        ServiceRequests::UploadScore(engine(), {}, {}, ServiceRequests::WEEK_LEVEL,
                                     {game::Score(1, KeyIntType::positive, static_cast<float>(week), false)});
    }
}

// Pairs keys 1, 2 and 3 with the best score, achievement level and achievement count, each 0
// without a save. The values travel as float, which holds whole numbers exactly up to 16,777,216.
// The game:: prefix is needed because Score alone names this class's method.
std::vector<game::Score> GameController::GetListScore() {
    GameSave* save = GameSave::_instance.Get();
    const float best = save ? static_cast<float>(save->BestScore()) : 0;
    const float rank = save ? static_cast<float>(save->AchievementLevel()) : 0;
    const float points = save ? static_cast<float>(save->AchievementNum()) : 0;
    return {game::Score(1, KeyIntType::positive, best, false), game::Score(2, KeyIntType::positive, rank, false),
            game::Score(3, KeyIntType::positive, points, false)};
}

void GameController::ClickMainShareBtn() {
    if (AttributionUtil* events = AttributionUtil::Instance()) events->AddShareStartEvent("zhu_jie_mian");
    if (FacebookCtrl* social = FacebookCtrl::_instance.Get()) social->FBShare();
}

// Opens the coin tip box; without a UIController or a tip box the click does nothing.
void GameController::ClickGameOverVideoCoinBtn() {
    UIController* ui = UIController::_instance.Get();
    if (TipBoxCtrl* tip = ui ? ui->CreateTipBoxView() : nullptr) tip->ShowCoinView(35, 1);
}

}  // namespace game
