// The game's leaderboard client pointed at a test's server, as settings and as
// the "leaderboard" part of a settings file.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "game/config/GameSettings.h"

namespace tarnwick::test {

// The form service at `formBase` (".../v1/"), the JSON call at `jsonUrl`; the
// game's own application name and salt unless given.
inline game::LeaderboardSettings LeaderboardAt(std::string formBase, std::string jsonUrl,
                                               std::string salt = game::LeaderboardSettings{}.signSalt) {
    game::LeaderboardSettings settings;
    settings.serviceAddress = std::move(formBase);
    settings.serverUrl = std::move(jsonUrl);
    settings.signSalt = std::move(salt);
    return settings;
}

// A leaderboard server's two listeners on 127.0.0.1.
inline game::LeaderboardSettings LeaderboardOnPorts(int formPort, int jsonPort,
                                                    std::string salt = game::LeaderboardSettings{}.signSalt) {
    return LeaderboardAt("http://127.0.0.1:" + std::to_string(formPort) + "/v1/",
                         "http://127.0.0.1:" + std::to_string(jsonPort) + "/", std::move(salt));
}

inline nlohmann::json LeaderboardJson(const game::LeaderboardSettings& settings) {
    return {{"serviceAddress", settings.serviceAddress},
            {"serverUrl", settings.serverUrl},
            {"appName", settings.appName},
            {"signSalt", settings.signSalt}};
}

}  // namespace tarnwick::test
