#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace game {

// The build settings the game reads at run time instead of carrying them in
// code: ad network identifiers and the local ad network's behaviour, the
// attribution keys, the leaderboard addresses and request-signing salt, the
// share addresses. They live in "settings.json" in the data folder, written
// with the defaults on first start so that people who run the game can edit
// them; a missing or broken entry falls back to its default (and says so).
// Secrets (the attribution key, the salt) are never logged.
struct AdSettings {
    std::string admobAppId = "ca-app-pub-0000000000000000~0000000000";
    std::string bannerPlacementId = "ca-app-pub-0000000000000000/1000000001";
    std::string rewardPlacementId = "ca-app-pub-0000000000000000/1000000002";
    std::string interstitialPlacementId = "ca-app-pub-0000000000000000/1000000003";
    // The local ad network: seconds an ad takes to load, the share of loads that
    // succeed (0 to 1), how long a video and an interstitial run, and after how
    // many seconds an interstitial may be skipped.
    double loadDelaySeconds = 2.0;
    double fillRate = 1.0;
    double videoSeconds = 15.0;
    double interstitialSeconds = 5.0;
    double interstitialSkipAfterSeconds = 3.0;
};

struct AttributionSettings {
    std::string devKey = "tarnwickDevKey000000000";  // secret
    std::string androidPackage = "com.tarnwick.game";
    std::string iosAppId = "id0000000000";
    std::string callbackObject = "AttributionUtil";
    // Where events are also posted as JSON; empty for none.
    std::string collectorUrl;
};

struct LeaderboardSettings {
    // The form service's base address (the application name and the method follow it).
    std::string serviceAddress = "http://127.0.0.1:90/v1/";
    // The JSON call's address.
    std::string serverUrl = "http://127.0.0.1:7100/";
    std::string appName = "harrowend";
    std::string signSalt = "harrowend-01";  // secret, 12 characters; the server's salt file holds the same
};

struct ShareSettings {
    std::string linkUrl = "https://tarnwick.example/tarnwick";
    std::string pictureUrl = "https://tarnwick.example/share.png";
};

// The social network: its graph service's base address (profile pictures come
// from <graphUrl>/<id>/picture; empty: every player gets a drawn avatar), and
// the local account a sign-in uses where no social network is reachable.
struct SocialSettings {
    std::string graphUrl;
    std::string accountId = "100000000000001";
    std::string accountName = "Tarnwick Player";
};

struct GameSettings {
    static constexpr const char* FILE_NAME = "settings.json";
    // Far above what the settings need; a larger file is refused, not read into memory.
    static constexpr std::size_t FILE_BYTES_MAX = 1u << 20;

    AdSettings ads;
    AttributionSettings attribution;
    LeaderboardSettings leaderboard;
    ShareSettings share;
    SocialSettings social;
    // The game's language, "English" or "Chinese"; empty follows the system's
    // language (Chinese for a zh_* locale, English for any other).
    std::string language;

    // The settings of this engine's data folder, read once (written with the
    // defaults when the file is absent). With no data folder, the defaults.
    static const GameSettings& Of(engine::Engine& engine);

    // Reads a settings file; entries that are missing or of the wrong type keep
    // their defaults, and `problems` (if given) counts them.
    static GameSettings Parse(const std::string& text, int* problems = nullptr);
    std::string ToJson() const;
};

}  // namespace game
