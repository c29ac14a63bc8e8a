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

    static void UploadScore(engine::Engine& engine, std::function<void(bool)> onUploadSuccess,
                            std::function<void(const std::string&)> onUploadFail, int level,
                            const std::vector<Score>& scores);
    // At most `count` rows reach onGetLeaderBordSuccess, whatever the server sends.
    static void GetLeaderBord(engine::Engine& engine,
                              std::function<void(const LeaderBoardResp&)> onGetLeaderBordSuccess,
                              std::function<void(const std::string&)> onGetLeaderBordError, std::optional<int> level,
                              int count, const std::vector<Score>& scores);
    static void RankList(engine::Engine& engine, std::function<void(const UpdateRankResultParam&)> onSuccess,
                         std::function<void(const std::string&)> onErr);

    // A value as the form sends it: a whole number in decimal.
    static std::string ValueText(float value);
};

}  // namespace game
