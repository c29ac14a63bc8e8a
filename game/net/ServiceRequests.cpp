/*
 * Turns scores and player data into the leaderboard service's requests and hands them to
 * HttpRequest. UploadScore and GetLeaderBord build flat form fields, with every number written as
 * text, while RankList sends a JSON body. The callbacks are moved into the request, and
 * GetLeaderBord wraps its success callback so that the list is cut to size before the caller sees
 * it.
 */
#include "game/net/ServiceRequests.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "game/data/GameData.h"
#include "game/net/HttpRequest.h"

namespace game {

std::string ServiceRequests::ValueText(float value) {
    // The service takes whole numbers within 32 bits only; every ranked number is one.
    if (!std::isfinite(value)) return "0";
    // std::round takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    const double whole = std::round(static_cast<double>(value));
    // The clamp works in double, which holds both 32-bit limits exactly, as float does not:
    // 3000000000 becomes 2147483647.
    const double clamped =
        std::fmin(std::fmax(whole, std::numeric_limits<std::int32_t>::min()), std::numeric_limits<std::int32_t>::max());
    return std::to_string(static_cast<std::int64_t>(clamped));
}

void ServiceRequests::UploadScore(engine::Engine& engine, std::function<void(bool)> onUploadSuccess,
                                  std::function<void(const std::string&)> onUploadFail, int level,
                                  const std::vector<Score>& scores) {
    FormFields fields{{"levels", std::to_string(level)}, {"userInfo", GameData::Instance().PlayerData().ToString()}};
    for (const Score& score : scores) {
        fields.emplace_back(score.keyInt, ValueText(score.value));
        fields.emplace_back(score.keyIntType, std::to_string(static_cast<int>(score.keyType)));
    }
    HttpRequest::Instacne(engine).Post<bool>("post", std::move(fields), std::move(onUploadSuccess),
                                             std::move(onUploadFail));
}

void ServiceRequests::GetLeaderBord(engine::Engine& engine,
                                    std::function<void(const LeaderBoardResp&)> onGetLeaderBordSuccess,
                                    std::function<void(const std::string&)> onGetLeaderBordError,
                                    std::optional<int> level, int count, const std::vector<Score>& scores, int around) {
    // Without a level the field is still sent, with an empty value.
    FormFields fields{{"levels", level ? std::to_string(*level) : std::string()}, {"count", std::to_string(count)}};
    // A query sends only the sort type of each score; keyInt and the value are left out.
    for (const Score& score : scores) {
        fields.emplace_back(score.keyIntType, std::to_string(static_cast<int>(score.keyType)));
    }
    // Zero or less leaves the field out, and 40 is sent as 25.
    if (around > 0) fields.emplace_back("around", std::to_string(std::min(around, AROUND_MAX)));
    // A negative count becomes 0, since a straight cast to size_t would give a huge limit that
    // cuts nothing.
    const std::size_t most = count > 0 ? static_cast<std::size_t>(count) : 0;
    HttpRequest::Instacne(engine).Post<LeaderBoardResp>(
        "get", std::move(fields),
        [most, onSuccess = std::move(onGetLeaderBordSuccess)](const LeaderBoardResp& answer) {
            if (!onSuccess) return;
            // The answer arrives const, so the rows are cut in a copy: with a count of 20, a list
            // of 25 shrinks to 20 and a list of 8 stays whole.
            LeaderBoardResp shown = answer;
            if (shown.List.size() > most) shown.List.resize(most);
            onSuccess(shown);
        },
        std::move(onGetLeaderBordError));
}

void ServiceRequests::RankList(engine::Engine& engine, std::function<void(const UpdateRankResultParam&)> onSuccess,
                               std::function<void(const std::string&)> onErr) {
    // ordered_json keeps keys in the order they are added, so rankName comes before info in the
    // body.
    nlohmann::ordered_json params;
    params["rankName"] = rankName;
    params["info"] = GameData::Instance().PlayerData();
    HttpRequest::Instacne(engine).Request<UpdateRankResultParam>("UpdateRank", params, std::move(onSuccess),
                                                                 std::move(onErr));
}

}  // namespace game
