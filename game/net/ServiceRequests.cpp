#include "game/net/ServiceRequests.h"

namespace game {

void ServiceRequests::UploadScore(std::function<void(bool)> /*onUploadSuccess*/,
                                  std::function<void(const std::string&)> /*onUploadFail*/, int /*level*/,
                                  const std::vector<Score>& /*scores*/) {}

void ServiceRequests::GetLeaderBord(std::function<void(const LeaderBoardResp&)> /*onGetLeaderBordSuccess*/,
                                    std::function<void(const std::string&)> /*onGetLeaderBordError*/,
                                    std::optional<int> /*level*/, int /*count*/, const std::vector<Score>& /*scores*/) {
}

}  // namespace game
