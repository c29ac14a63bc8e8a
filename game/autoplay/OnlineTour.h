#pragma once
#include <array>

namespace engine {
class Engine;
}

namespace game {

// What the bot does online, once per launch, from the start screen: it opens
// the score ranking and turns to its week's tab, then the rank screen and its achievement ranking (each
// until its list has come, or a while), closes them, and shares once, posting
// on the share sheet.
class OnlineTour {
public:
    static constexpr const char* RANK_BUTTON = "UINode/StartView/RankBtn";
    static constexpr const char* RANK_CLOSE = "UINode/CheckRankView/closeBtn";
    static constexpr const char* RANK_WEEK_TAB = "UINode/CheckRankView/tabs/WeekTab";
    // The achievement ranking is reached from the rank screen.
    static constexpr const char* RANK_SCREEN_BUTTON = "UINode/StartView/EliteACCESSBtn";
    static constexpr const char* ACHIEVEMENT_RANK_BUTTON = "UINode/AchievementCtrl/AchievementView/RankingBtn";
    static constexpr const char* RANK_SCREEN_CLOSE = "UINode/AchievementCtrl/AchievementView/CloseBtn";
    static constexpr const char* ACHIEVEMENT_RANK_CLOSE = "UINode/AchievementRankView/closeBtn";
    static constexpr const char* SHARE_BUTTON = "UINode/StartView/ShareBtn";
    static constexpr const char* SHARE_POST = "UINode/ShareSheet/PostBtn";
    // The most a ranking is looked at while its list is on the way (game seconds).
    static constexpr double LOOK_SECONDS = 4.0;
    // How long a filled list is looked at.
    static constexpr double READ_SECONDS = 0.5;
    // Between opening a screen and pressing a button on it.
    static constexpr double PAUSE_SECONDS = 0.3;

    // Moves the tour on; true while it keeps the bot busy (the start button must wait).
    bool Step(engine::Engine& engine, double now);
    bool Done() const { return step_ == Stage::Done; }
    // Past its first click and not yet done.
    bool Begun() const { return step_ != Stage::OpenRanking && step_ != Stage::Done; }

private:
    enum class Stage {
        OpenRanking,
        WeekTab,
        CloseRanking,
        OpenRankScreen,
        OpenRanks,
        CloseRanks,
        CloseRankScreen,
        Share,
        Post,
        Done
    };
    bool Shown(engine::Engine& engine, const char* path) const;
    bool Click(engine::Engine& engine, const char* path, Stage next, double now);
    bool Look(engine::Engine& engine, const char* close, Stage next, double now);

    Stage step_ = Stage::OpenRanking;
    double since_ = 0;
    double listedAt_ = -1;
};

}  // namespace game
