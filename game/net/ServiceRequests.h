#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/net/LeaderBoardResp.h"
#include "game/net/Score.h"

namespace game {

// The leaderboard service's operations. The signed requests arrive with the
// leaderboard's own work; until then a request reports nothing.
class ServiceRequests {
public:
    static constexpr const char* rankName = "stack";

    static void UploadScore(std::function<void(bool)> onUploadSuccess,
                            std::function<void(const std::string&)> onUploadFail, int level,
                            const std::vector<Score>& scores);
    static void GetLeaderBord(std::function<void(const LeaderBoardResp&)> onGetLeaderBordSuccess,
                              std::function<void(const std::string&)> onGetLeaderBordError, std::optional<int> level,
                              int count, const std::vector<Score>& scores);
};

}  // namespace game
