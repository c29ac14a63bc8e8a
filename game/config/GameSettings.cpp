/*
 * Loads the game's settings from a JSON file in the engine's data folder, keeps them with that
 * engine and hands them out by reference through Of. A missing file is created from the built-in
 * defaults; an existing one goes through Parse, which starts from a default GameSettings and
 * replaces it entry by entry, so one bad value costs only itself. Trouble with reading or writing
 * ends in a warning and the defaults. ToJson writes the same keys that Parse reads, so a new
 * setting has to be added to both.
 */
#include "game/config/GameSettings.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/resources/BoundedFile.h"
#include "engine/resources/Resources.h"

namespace game {
namespace {

// Held per engine, so tests with their own data folders never share one.
struct SettingsService {
    explicit SettingsService(engine::Engine& engine) : settings(Load(engine)) {}
    GameSettings settings;

    static GameSettings Load(engine::Engine& engine) {
        const std::filesystem::path dir = engine.DataDir();
        // Without a data folder nothing is read or written, and no warning is logged.
        if (dir.empty()) return {};
        const std::filesystem::path file = dir / GameSettings::FILE_NAME;
        const engine::FileRead read = engine::ReadBoundedFile(file, GameSettings::FILE_BYTES_MAX);
        std::error_code error;
        if (read.problem == engine::FileProblem::Missing) {
            GameSettings defaults;
            // A failed write returns before the permissions step, since there is then no new file
            // to restrict.
            if (!engine::WriteFileAtomically(file, defaults.ToJson())) {
                engine::Log::Warning("settings: cannot write " + file.string() + "; using the defaults");
                return defaults;
            }
            // It holds the attribution key and the signing salt: for the owner's eyes only.
            std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::replace, error);
            return defaults;
        }
        // The file exists but could not be taken in, for example because it is larger than
        // FILE_BYTES_MAX. It is left as it is: writing the defaults here would destroy the owner's
        // edits.
        if (!read.bytes) {
            engine::Log::Warning("settings: " + read.message + "; using the defaults");
            return {};
        }
        int problems = 0;
        GameSettings settings = GameSettings::Parse(*read.bytes, &problems);
        // The warning gives a count and the path but no entry's value, because the file holds
        // secrets.
        if (problems > 0) {
            engine::Log::Warning("settings: " + std::to_string(problems) + " entr" + (problems == 1 ? "y" : "ies") +
                                 " of " + file.string() + " missing or malformed; their defaults are used");
        }
        return settings;
    }
};

// Copies one entry into value if its type fits; otherwise value keeps the default it came with and
// problems goes up by one. For a number, 15 is taken as well as 15.0, while "15" in quotes, true
// and null each count as a problem.
template <class T>
void Take(const nlohmann::json& section, const char* key, T& value, int& problems) {
    if (!section.is_object() || !section.contains(key)) {
        ++problems;
        return;
    }
    const nlohmann::json& entry = section.at(key);
    // The choice has to be made at compile time: with a plain if, the string assignment would also
    // be compiled for a double and fail.
    if constexpr (std::is_same_v<T, std::string>) {
        if (entry.is_string()) {
            value = entry.get<std::string>();
            return;
        }
    } else {
        if (entry.is_number()) {
            value = entry.get<T>();
            return;
        }
    }
    ++problems;
}

// The fallback is static because a reference to it is returned. Being null, it is not an object,
// so Take counts every key asked of it: a file without "share" adds two problems. A section of the
// wrong type is returned as found and ends the same way.
const nlohmann::json& Section(const nlohmann::json& root, const char* name) {
    static const nlohmann::json none;
    return root.is_object() && root.contains(name) ? root.at(name) : none;
}

}  // namespace

// The file is not read again after the first call for an engine, so edits take effect at the next
// start. The reference belongs to the engine's service and must not outlive it.
const GameSettings& GameSettings::Of(engine::Engine& engine) {
    return engine.Service<SettingsService>().settings;
}

// Does not fail on bad text: the result is complete whatever comes in, and problems, which may be
// null, is the only sign of trouble.
GameSettings GameSettings::Parse(const std::string& text, int* problems) {
    GameSettings s;
    int count = 0;
    const nlohmann::json root = engine::ParseOutsideJson(text);
    // Text that is not JSON, or whose top level is something like an array, counts as one problem
    // in all. An empty object gets past this check and counts 23, one for each entry below except
    // the optional language.
    if (root.is_discarded() || !root.is_object()) {
        if (problems) *problems = 1;
        return s;
    }
    const auto& ads = Section(root, "ads");
    Take(ads, "admobAppId", s.ads.admobAppId, count);
    Take(ads, "bannerPlacementId", s.ads.bannerPlacementId, count);
    Take(ads, "rewardPlacementId", s.ads.rewardPlacementId, count);
    Take(ads, "interstitialPlacementId", s.ads.interstitialPlacementId, count);
    Take(ads, "loadDelaySeconds", s.ads.loadDelaySeconds, count);
    Take(ads, "fillRate", s.ads.fillRate, count);
    Take(ads, "videoSeconds", s.ads.videoSeconds, count);
    Take(ads, "interstitialSeconds", s.ads.interstitialSeconds, count);
    Take(ads, "interstitialSkipAfterSeconds", s.ads.interstitialSkipAfterSeconds, count);
    const auto& attribution = Section(root, "attribution");
    Take(attribution, "devKey", s.attribution.devKey, count);
    Take(attribution, "androidPackage", s.attribution.androidPackage, count);
    Take(attribution, "iosAppId", s.attribution.iosAppId, count);
    Take(attribution, "callbackObject", s.attribution.callbackObject, count);
    Take(attribution, "collectorUrl", s.attribution.collectorUrl, count);
    const auto& leaderboard = Section(root, "leaderboard");
    Take(leaderboard, "serviceAddress", s.leaderboard.serviceAddress, count);
    Take(leaderboard, "serverUrl", s.leaderboard.serverUrl, count);
    Take(leaderboard, "appName", s.leaderboard.appName, count);
    Take(leaderboard, "signSalt", s.leaderboard.signSalt, count);
    const auto& share = Section(root, "share");
    Take(share, "linkUrl", s.share.linkUrl, count);
    Take(share, "pictureUrl", s.share.pictureUrl, count);
    const auto& social = Section(root, "social");
    Take(social, "graphUrl", s.social.graphUrl, count);
    Take(social, "accountId", s.social.accountId, count);
    Take(social, "accountName", s.social.accountName, count);
    // Files written before the language could be chosen lack it: that is no fault.
    if (root.contains("language")) Take(root, "language", s.language, count);
    if (problems) *problems = count;
    return s;
}

std::string GameSettings::ToJson() const {
    // The ordered type keeps keys in the order they are added, so "about" stays at the top for
    // whoever opens the file; the plain json type would sort them. Parse does not look at "about".
    nlohmann::ordered_json root;
    root["about"] =
        "Tarnwick's build settings. Edit and restart the game; a missing or malformed entry uses its default. "
        "ads: the ad network's application and ad-unit identifiers, and how the local ad network behaves "
        "(load delay, fill rate 0..1, video and interstitial lengths in seconds). attribution: the attribution "
        "developer key (secret), application identifiers, and an optional collector address that events are "
        "also posted to. leaderboard: the form service's base address, the JSON call's address, the application "
        "name and the request-signing salt (secret). share: the addresses a share links to. social: the social "
        "graph's base address for profile pictures (empty: drawn avatars) and the local account a sign-in uses. "
        "language: \"English\" or \"Chinese\"; empty to follow the system's language (LANG).";
    root["language"] = language;
    root["ads"] = {{"admobAppId", ads.admobAppId},
                   {"bannerPlacementId", ads.bannerPlacementId},
                   {"rewardPlacementId", ads.rewardPlacementId},
                   {"interstitialPlacementId", ads.interstitialPlacementId},
                   {"loadDelaySeconds", ads.loadDelaySeconds},
                   {"fillRate", ads.fillRate},
                   {"videoSeconds", ads.videoSeconds},
                   {"interstitialSeconds", ads.interstitialSeconds},
                   {"interstitialSkipAfterSeconds", ads.interstitialSkipAfterSeconds}};
    root["attribution"] = {{"devKey", attribution.devKey},
                           {"androidPackage", attribution.androidPackage},
                           {"iosAppId", attribution.iosAppId},
                           {"callbackObject", attribution.callbackObject},
                           {"collectorUrl", attribution.collectorUrl}};
    root["leaderboard"] = {{"serviceAddress", leaderboard.serviceAddress},
                           {"serverUrl", leaderboard.serverUrl},
                           {"appName", leaderboard.appName},
                           {"signSalt", leaderboard.signSalt}};
    root["share"] = {{"linkUrl", share.linkUrl}, {"pictureUrl", share.pictureUrl}};
    root["social"] = {
        {"graphUrl", social.graphUrl}, {"accountId", social.accountId}, {"accountName", social.accountName}};
    // Indents by two spaces and leaves non-ASCII text readable instead of escaping it. The replace
    // handler puts a substitution character where a string holds invalid UTF-8; the default
    // handler would throw.
    return root.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace game
