/*
 * Measures how far the player is toward an outfit's goal and words that goal for the wardrobe.
 * GoalCounter picks the live counter for a goal mode, GoalProgress divides it by the target, and
 * ConditionText puts the target and the ready-made progress text into a Chinese or English
 * sentence. Nothing is stored here: each call reads the game controller and the save afresh.
 */
#include "game/meta/OutfitsUnlockText.h"

#include <array>

#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/run/GameController.h"

namespace game::outfits {
namespace {

using Mode = DataConfig::UNLOCK_NUM;

// Text = before + value + after, then the progress in gold unless it is a boss goal.
struct Wording {
    Mode mode;
    const char* zhBefore;
    const char* zhAfter;
    const char* enBefore;
    const char* enAfter;
    bool progress;
};

// Rows are found by mode, so their order is free. Each mode counted in GoalCounter has a row here;
// one without it would still fill its bar but have an empty goal text. The size is fixed by hand,
// and a row too few would leave an entry with null texts.
constexpr std::array<Wording, 11> WORDINGS{{
    {Mode::Level, "通关 ", " 层", "complete stage ", "", true},
    {Mode::KillNum, "击杀 ", " 敌人", "kill ", " enemies", true},
    {Mode::PlayNum, "玩 ", " 局游戏", "play ", " rounds", true},
    {Mode::UnlockGuns, "收集 ", " 种武器", "collect ", " weapons", true},
    {Mode::ShootHead, "总爆头 ", " 次", "", " headshots in total", true},
    {Mode::PlayDays, "玩游戏 ", " 天", "play for ", " days", true},
    {Mode::ShootNum, "射击 ", " 次", "", " shots", true},
    {Mode::BestScore, "获得 ", " 分", "win ", " points", true},
    {Mode::KillBoss, "击败[ffe935]第 ", " 关[-]boss后拥有", "defeat stage [ffe935]", " 's boss[-] to acquire", false},
    {Mode::ShootHeadOfInnings, "单局爆头 ", " 次", "continuous ", " headshots during a round ", true},
    {Mode::HaveCoin, "拥有游戏币 ", " ", "own ", " golds", true},
}};

const Wording* WordingOf(int mode) {
    for (const Wording& w : WORDINGS) {
        if (static_cast<int>(w.mode) == mode) return &w;
    }
    return nullptr;
}

}  // namespace

// Empty means the mode has no counter, as with outfits for sale, which differs from a counter at
// 0. A missing controller or save counts as 0.
std::optional<int> GoalCounter(int mode) {
    GameController* gc = GameController::_instance.Get();
    GameSave* save = GameSave::_instance.Get();
    // The level now being played is not done yet: at level 6, five count, so a goal of 6 is
    // reached at level 7.
    const int levelsDone = gc ? gc->Level() - 1 : 0;
    switch (static_cast<Mode>(mode)) {
        case Mode::Level:
        case Mode::KillBoss:
            return levelsDone;
        case Mode::KillNum:
            return gc ? gc->KillNum() : 0;
        case Mode::PlayNum:
            return gc ? gc->PlayNum() : 0;
        case Mode::UnlockGuns: {
            // Every writer of a gun state keeps the in-memory copy current.
            int owned = 0;
            if (save) {
                // Each comparison adds 1 or 0; the gun in use counts as owned too.
                for (int state : save->GunGoodsAData()) owned += state == DataConfig::HAVE || state == DataConfig::USE;
            }
            return owned;
        }
        case Mode::ShootHead:
            return gc ? gc->ShootHeadNum() : 0;
        case Mode::PlayDays:
            return save ? save->PlayDays() : 0;
        case Mode::ShootNum:
            return save ? save->ShootNum() : 0;
        case Mode::BestScore:
            return save ? save->BestScore() : 0;
        case Mode::ShootHeadOfInnings:
            return save ? save->BestShootHeadOfInnings() : 0;
        case Mode::HaveCoin:
            return gc ? gc->CoinNum() : 0;
        default:
            return std::nullopt;
    }
}

std::optional<float> GoalProgress(int mode, int value) {
    const std::optional<int> counter = GoalCounter(mode);
    // A target of 0 or less is treated as no goal, which also keeps the division from meeting
    // zero. The result is not capped: 30 of 20 gives 1.5.
    if (!counter || value <= 0) return std::nullopt;
    return static_cast<float>(*counter) / static_cast<float>(value);
}

// For KillNum, value 100 and p 40/100, the English text is "kill 100 enemies[ffe935](40/100)[-]".
// An unknown mode gives an empty text.
std::string ConditionText(int mode, int value, const std::string& p, bool chinese) {
    const Wording* w = WordingOf(mode);
    if (!w) return {};
    std::string text =
        std::string(chinese ? w->zhBefore : w->enBefore) + std::to_string(value) + (chinese ? w->zhAfter : w->enAfter);
    if (w->progress) text += "[ffe935](" + p + ")[-]";
    return text;
}

std::string ProgressText(int counter, int value) {
    return std::to_string(counter) + "/" + std::to_string(value);
}

}  // namespace game::outfits
