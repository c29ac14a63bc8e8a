/*
 * Sends named game events to the attribution service through AddAttributionEvent and to the social
 * network's app-event log through AddFBEvent, which holds an event back until that log is
 * initialised. One wrapper is shared through _instance and made in the engine last bound. Making
 * it sets up the attribution service, then ProcessDate compares the saved first start with the
 * current time to send the return events. Share and ad events come in pairs: the start call stores
 * a type which the outcome call puts into its event name, so the start must come first.
 */
#include "game/sdk/AttributionUtil.h"

#include <charconv>
#include <system_error>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Platform.h"
#include "game/config/GameSettings.h"
#include "game/data/SaveKeys.h"
#include "game/sdk/events/AttributionService.h"

namespace game {
namespace {

constexpr long long kSecondsPerDay = 24 * 60 * 60;

// The engine the no-argument Instance() makes the wrapper in. Set and cleared
// by this engine service only, so it never outlives its engine.
engine::Engine* boundEngine = nullptr;

struct EngineBinding {
    explicit EngineBinding(engine::Engine& engine) : engine_(engine) { boundEngine = &engine; }
    ~EngineBinding() {
        // Another engine may have been bound since; its binding must survive the end of this one.
        if (boundEngine == &engine_) boundEngine = nullptr;
    }
    EngineBinding(const EngineBinding&) = delete;
    EngineBinding& operator=(const EngineBinding&) = delete;
    engine::Engine& engine_;
};

// Chosen when the program is built. A platform that none of the tests matches is reported as
// Linux.
const char* RunningPlatformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "Apple";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

// Accepts a decimal number only if it takes up the whole text: "86400" and "-5" are read, while
// "12x", " 12" and a number too large for long long give nullopt.
std::optional<long long> ParseSeconds(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

void AttributionUtil::BindEngine(engine::Engine& engine) {
    engine.Service<EngineBinding>();
    // Set here as well as in the service's constructor, which runs just once per engine: binding
    // A, then B, then A again must end with A.
    boundEngine = &engine;
}

// Binds the engine even when a wrapper already exists. InitAttribution is called only on this
// path, after the component has been added, so a wrapper put on an object by other means is not
// set up.
AttributionUtil* AttributionUtil::Instance(engine::Engine& engine) {
    BindEngine(engine);
    if (AttributionUtil* existing = _instance.Get()) return existing;
    engine::GameObject& object = engine.CreateObject("AttributionUtil");
    AttributionUtil& made = object.AddComponent<AttributionUtil>();
    made.InitAttribution();
    return &made;
}

// An existing wrapper is returned even during shutdown; the engine check guards only the making of
// a new one.
AttributionUtil* AttributionUtil::Instance() {
    if (AttributionUtil* existing = _instance.Get()) return existing;
    // Nothing new is made while an engine is being taken down.
    if (!boundEngine || boundEngine->IsShuttingDown()) return nullptr;
    return Instance(*boundEngine);
}

void AttributionUtil::Awake() {
    // A second wrapper removes its own object and returns before claiming the handle, so the first
    // one and its stored types stay in use.
    if (AttributionUtil* other = _instance.Get(); other && other != this) {
        engine().Destroy(gameObject());
        return;
    }
    ClaimInstance(_instance, this);
    engine().DontDestroyOnLoad(gameObject());
}

void AttributionUtil::InitAttribution() {
    const AttributionSettings& settings = GameSettings::Of(engine()).attribution;
    auto& sdk = engine().Service<AttributionService>();
    sdk.SetDevKey(settings.devKey);
    sdk.SetAppId(settings.androidPackage);
    sdk.Init(settings.devKey, settings.callbackObject);
    // Comes last because it may send events.
    ProcessDate(engine().GetPlatform().Now());
}

long long AttributionUtil::SecondsSinceLocalEpoch(std::chrono::system_clock::time_point when) {
    // 1970-01-01 00:00 UTC read as local time lies the zone's offset after the epoch.
    const std::chrono::system_clock::time_point epoch{};
    // The offset is the one in force at the epoch, not at the given moment. Within one time zone
    // it is therefore the same for each call and cancels out when two results are subtracted,
    // whatever daylight saving does in between.
    const long long offsetSeconds = engine::Platform::ToLocal(epoch).utcOffsetMinutes * 60LL;
    return std::chrono::duration_cast<std::chrono::seconds>(when - epoch).count() - offsetSeconds;
}

// The first start only stores its time and sends nothing. Later starts count the full days since
// then, and the two return events go to the social log alone.
void AttributionUtil::ProcessDate(std::chrono::system_clock::time_point now) {
    engine::KeyValueStore& store = engine().Store();
    const bool twoDaySent = store.GetInt(SaveKeys::TWO_DAY_EVENT, 0) == 1;
    const bool sevenDaySent = store.GetInt(SaveKeys::SEVEN_DAY_EVENT, 0) == 1;
    if (twoDaySent && sevenDaySent) return;

    const long long sinceBase = SecondsSinceLocalEpoch(now);
    const std::string stored = store.GetString(SaveKeys::FIRST_ACTIVE_APP, "");
    if (stored.empty()) {
        store.SetString(SaveKeys::FIRST_ACTIVE_APP, std::to_string(sinceBase));
        return;
    }
    const std::optional<long long> first = ParseSeconds(stored);
    if (!first) {
        // The first start is stored once; a damaged value is left for someone to look at.
        engine::Log::Warning("attribution: the saved first start is unreadable; no return events");
        return;
    }
    // Whole 24-hour periods, rounded toward zero as a clock set back gives a negative span.
    const long long days = (sinceBase - *first) / kSecondsPerDay;
    if (days == 1) {
        AddFBEvent("ci_ri_liu_cun", 1);
        store.SetInt(SaveKeys::TWO_DAY_EVENT, 1);
    }
    if (!sevenDaySent && days == 6) {
        AddFBEvent("qi_ri_liu_cun", 1);
        store.SetInt(SaveKeys::SEVEN_DAY_EVENT, 1);
    }
}

void AttributionUtil::StartGameEvent() {
    AddAttributionEvent("qi_dong_you_xi");
    AddFBEvent("qi_dong_you_xi", 1);
}

// The score is reported for each ended game, the level only for a completed one. The attribution
// service takes its values as text, the social log takes the numbers themselves.
void AttributionUtil::EndGameEvent(int level, int score, bool isComplete) {
    AddAttributionEvent("guan_bi_you_xi", {{"af_score", std::to_string(score)}});
    AddFBEvent("guan_bi_you_xi", 0, {{"fb_score", score}});
    if (!isComplete) return;
    AddAttributionEvent("tong_guan_Level", {{"af_level", std::to_string(level)}});
    AddFBEvent("tong_guan_Level", 0, {{"fb_mobile_level_achieved", level}});
}

void AttributionUtil::AddLevelEvent(int level) {
    // The level is part of the name, so each level is an event of its own: level 5 gives
    // "tong_guan_Level 5".
    const std::string name = "tong_guan_Level " + std::to_string(level);
    AddAttributionEvent(name, {{"af_level_achieved", std::to_string(level)}});
    AddFBEvent(name, 0, {{"fb_mobile_level_achieved", level}});
}

void AttributionUtil::AddShareStartEvent(const std::string& type) {
    // Kept for AddShareEndEvent, which is told only whether the share succeeded.
    shareType = type;
    AddAttributionEvent(type + "_fen_xiang");
    AddFBEvent(type + "_fen_xiang", 1);
}

void AttributionUtil::AddShareEndEvent(bool isSuccess) {
    const std::string name = shareType + (isSuccess ? "_fen_xiang_cheng_gong" : "_fen_xiang_shi_bai");
    AddAttributionEvent(name, {{"af_success", isSuccess ? "True" : "False"}});
    AddFBEvent(name, 0, {{"fb_share_end", isSuccess}});
}

void AttributionUtil::StartAdEvent(const std::string& type) {
    // FailAdEvent and WatchedAdEvent build their names from this: type "a" gives "a_kai_shi", then
    // "a_shi_bai" or "a_cheng_gong". A second start before the outcome moves that outcome to the
    // newer type.
    adTyoe = type;
    AddAttributionEvent(type + "_kai_shi");
    AddFBEvent(type + "_kai_shi", 0);
}

void AttributionUtil::FailAdEvent() {
    AddAttributionEvent(adTyoe + "_shi_bai");
    AddFBEvent(adTyoe + "_shi_bai", 1);
}

void AttributionUtil::WatchedAdEvent() {
    AddAttributionEvent(adTyoe + "_cheng_gong");
    AddFBEvent(adTyoe + "_cheng_gong", 1);
}

void AttributionUtil::AddCompleteToturialEvent(int toturialLevel) {
    AddAttributionEvent("af_tutorial_completion", {{"af_content_id", std::to_string(toturialLevel)}});
    AddFBEvent("fb_mobile_tutorial_completion", 0, {{"complete", toturialLevel}});
}

void AttributionUtil::UnlockItem(const std::string& itemName, int count) {
    AddAttributionEvent("af_" + itemName + "_unlock", {{"af_quantity", std::to_string(count)}});
    AddFBEvent("fb_" + itemName + "_unlock", 0, {{"count", count}});
}

void AttributionUtil::VideoStart() {
    AddAttributionEvent("shi_pin_bo_fang_tong_ji");
    AddFBEvent("shi_pin_bo_fang_tong_ji", 0);
}

void AttributionUtil::VideoFail() {
    AddAttributionEvent("shi_pin_bo_fang_shi_bai_tong_ji");
    AddFBEvent("shi_pin_bo_fang_shi_bai_tong_ji", 0);
}

void AttributionUtil::VideoWatched() {
    AddAttributionEvent("shi_pin_bo_fang_cheng_gong_tong_ji");
    AddFBEvent("shi_pin_bo_fang_cheng_gong_tong_ji", 0);
}

void AttributionUtil::AddRateEvent() {
    // The rating value is a fixed text, since the method receives no rating; the platform name
    // goes along as the content type.
    AddAttributionEvent("af_rate", {{"af_rating_value", "1"}, {"af_content_type", RunningPlatformName()}});
    AddFBEvent("fb_mobile_rate", 1);
}

void AttributionUtil::AddAttributionEvent(const std::string& eventType, const Parameters& parms) {
    engine().Service<AttributionService>().TrackEvent(eventType, parms);
}

void AttributionUtil::AddFBEvent(const std::string& eventType, float valueToSum, const AppEventParameters& parms) {
    auto& social = engine().Service<SocialAppEvents>();
    if (!social.IsInitialized()) {
        // Sent again, once, when the initialisation completes; dropped if the wrapper is gone by then.
        social.Init([self = engine::Handle<AttributionUtil>(this), eventType, valueToSum, parms] {
            if (AttributionUtil* util = self.Get()) {
                util->FBInit();
                util->AddFBEvent(eventType, valueToSum, parms);
            }
        });
        return;
    }
    social.LogAppEvent(eventType, valueToSum, parms);
}

}  // namespace game
