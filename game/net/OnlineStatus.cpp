/*
 * Keeps the latest outcome of each online operation and gathers the state of the online parts for
 * a dump. Answers and errors are written to the same entry, so the newer one replaces the older,
 * stamped with the frame it came in. OnlineState joins these entries with the ranking views, the
 * social network and the device key.
 */
#include "game/net/OnlineStatus.h"

#include "engine/Engine.h"
#include "engine/net/WebRequests.h"
#include "game/net/DeviceKey.h"
#include "game/net/RankingView.h"
#include "game/sdk/social/LocalSocialNetwork.h"

namespace game {

void OnlineStatus::NoteAnswer(const std::string& operation, std::string summary) {
    last_[operation] = {true, std::move(summary), engine_.FrameCount()};
}

void OnlineStatus::NoteError(const std::string& operation, std::string error) {
    last_[operation] = {false, std::move(error), engine_.FrameCount()};
}

nlohmann::json OnlineStatus::ToJson() const {
    // Created as an object, so a dump before the first request shows {} and not null.
    nlohmann::json last = nlohmann::json::object();
    for (const auto& [operation, entry] : last_) {
        last[operation] = {{"ok", entry.ok}, {"text", entry.text}, {"frame", entry.frame}};
    }
    return last;
}

namespace {

template <class Ctrl>
nlohmann::json ViewJson() {
    const Ctrl* view = Ctrl::_instance.Get();
    // A view that does not exist and one that is closed both give null.
    return view && view->IsOpen() ? view->ToJson() : nlohmann::json();
}

}  // namespace

nlohmann::json OnlineState(engine::Engine& engine) {
    // Without this service the count of requests is given as 0.
    auto* web = engine.FindService<engine::WebRequests>();
    auto& social = engine.Service<LocalSocialNetwork>();
    return {{"requests", web ? web->InFlight() : 0},
            {"last", engine.Service<OnlineStatus>().ToJson()},
            {"scoreRanking", ViewJson<CheckRankCtrl>()},
            {"achievementRanking", ViewJson<AchievementRankCtrl>()},
            {"share", social.ShareJson()},
            {"account", social.AccountJson()},
            {"deviceKey", engine.Service<DeviceKey>().ToJson()}};
}

}  // namespace game
