#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/net/LeaderBoardResp.h"
#include "game/net/Score.h"
#include "game/net/UpdateRankParam.h"

namespace engine {
class Engine;
}

namespace game {

// The leaderboard service's operations, on the signed requests of HttpRequest.
// Every callback may be empty; each request reports to exactly one of its two.
class ServiceRequests {
public:
    static constexpr const char* rankName = "stack";
    // The partitions the game posts to: every number for all time, and the best score of the
    // week, a board the server empties every Monday 00:00 UTC.
    static constexpr int ALL_TIME_LEVEL = 1;
    static constexpr int WEEK_LEVEL = 2;
    // The most rows the server answers on either side of the caller.
    static constexpr int AROUND_MAX = 25;

    static void UploadScore(engine::Engine& engine, std::function<void(bool)> onUploadSuccess,
                            std::function<void(const std::string&)> onUploadFail, int level,
                            const std::vector<Score>& scores);
    // At most `count` rows reach onGetLeaderBordSuccess, whatever the server sends. With
    // `around` above 0 the answer also holds the caller's row and up to that many on either side.
    static void GetLeaderBord(engine::Engine& engine,
                              std::function<void(const LeaderBoardResp&)> onGetLeaderBordSuccess,
                              std::function<void(const std::string&)> onGetLeaderBordError, std::optional<int> level,
                              int count, const std::vector<Score>& scores, int around = 0);
    static void RankList(engine::Engine& engine, std::function<void(const UpdateRankResultParam&)> onSuccess,
                         std::function<void(const std::string&)> onErr);

    // A value as the form sends it: a whole number in decimal.
    static std::string ValueText(float value);
};

}  // namespace game
