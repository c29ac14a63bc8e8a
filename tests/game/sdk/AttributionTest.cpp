/*
 * Checks what the attribution wrapper stores and sends: the time of the first start, the events
 * for return days, levels, shares and ads, and the rule that one wrapper lives at a time. Tests
 * call a wrapper method, usually run a few frames, and read the event log back as JSON, split by
 * service. The frames matter because app events are held until the social log has started, which
 * happens during a frame, while attribution events are written at once. The last test starts the
 * whole game to see the wrapper made there and kept through a scene reload.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/data/SaveKeys.h"
#include "game/run/GameController.h"
#include "game/sdk/AttributionUtil.h"
#include "game/sdk/events/EventLog.h"
#include "game/sdk/events/SocialAppEvents.h"
#include "tests/game/PlayFixture.h"

namespace game {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// The events written so far by one service, without their times.
std::vector<json> Logged(engine::Engine& engine, const std::string& service) {
    // Parses the whole log on each call, so callers that want only new events remember the earlier
    // size. The time is removed because it differs from run to run and would spoil exact
    // comparisons.
    std::vector<json> found;
    for (const std::string& line : engine.Service<EventLog>().Lines()) {
        json event = json::parse(line);
        if (event.value("service", "") != service) continue;
        event.erase("time");
        event.erase("service");
        found.push_back(std::move(event));
    }
    return found;
}
std::vector<std::string> Names(const std::vector<json>& events) {
    std::vector<std::string> names;
    for (const json& e : events) names.push_back(e.at("name"));
    return names;
}

// A bare engine (no scene, no data folder) with the wrapper made in it.
class Attribution : public ::testing::Test {
protected:
    // Making the wrapper already records a first start at the current time, which a test with its
    // own dates has to delete first.
    Attribution() : util(*AttributionUtil::Instance(engine)) {}

    void Frames(int count = 2) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60);
    }
    std::vector<std::string> AppEventNames() { return Names(Logged(engine, "app-events")); }

    // Must stay above util: members are initialised in declaration order, and the wrapper is
    // created inside this engine.
    engine::Engine engine;
    AttributionUtil& util;
};

// Pins the local zone for one test, so that the stored first start is known.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) {
        // Copied into a string because the pointer from getenv may no longer be valid after
        // setenv.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; the same is needed after restoring it.
        tzset();
    }
    ~ScopedZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty means TZ was not set at all, which is restored by unsetting it and not by storing an
    // empty value.
    std::optional<std::string> previous_;
};

TEST(AttributionFirstStart, StoresTheSecondsSinceLocalMidnightOf1970AndSendsNoReturnEvent) {
    // Declared before the engine so that the first start is computed in this zone and the zone is
    // restored last.
    ScopedZone zone("Asia/Shanghai");  // UTC+8 since 1970
    engine::Engine engine;
    // The exact second of the first start is unknown, so the stored value has to lie between
    // readings taken just before and just after. Cutting both to whole seconds keeps the lower
    // bound from overshooting it.
    const auto before = std::chrono::system_clock::now();
    AttributionUtil* util = AttributionUtil::Instance(engine);
    const auto after = std::chrono::system_clock::now();
    ASSERT_NE(util, nullptr);

    const long long stored = std::stoll(engine.Store().GetString(SaveKeys::FIRST_ACTIVE_APP));
    const auto unix = [](auto t) {
        return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
    };
    EXPECT_GE(stored, unix(before) - 8 * 3600);
    EXPECT_LE(stored, unix(after) - 8 * 3600);
    // Gives the social log time to start and write anything held back; without these frames an
    // empty log would prove nothing.
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
    EXPECT_TRUE(Logged(engine, "app-events").empty());
    EXPECT_EQ(engine.Store().GetInt(SaveKeys::TWO_DAY_EVENT), 0);
    EXPECT_EQ(engine.Store().GetInt(SaveKeys::SEVEN_DAY_EVENT), 0);
}

TEST_F(Attribution, ReturnEventsFollowTheWholeDaysSinceTheFirstStart) {
    // Clears the first start stored by the fixture's constructor, so the first ProcessDate below
    // sets its own.
    for (auto key : {SaveKeys::FIRST_ACTIVE_APP, SaveKeys::TWO_DAY_EVENT, SaveKeys::SEVEN_DAY_EVENT})
        engine.Store().DeleteKey(key);
    // Far enough back that even the start 165 hours later lies in the past.
    const auto first = std::chrono::system_clock::now() - 2000h;

    struct Start {
        std::chrono::hours after;
        std::vector<std::string> sent;
    };
    // Whole days are hours divided by 24, rounded down: 30 h is 1 day and 160 h is 6. At 165 h it
    // is still 6, so an event there would be a repeat.
    const Start starts[] = {
        {0h, {}},
        {30h, {"ci_ri_liu_cun"}},
        {160h, {"qi_ri_liu_cun"}},
        {165h, {}},
    };
    std::size_t seen = 0;
    for (const Start& start : starts) {
        SCOPED_TRACE(start.after.count());
        util.ProcessDate(first + start.after);
        Frames();
        const std::vector<json> events = Logged(engine, "app-events");
        std::vector<std::string> sent;
        // Looks only at events added by this start; seen then moves to the end of the log.
        for (std::size_t i = seen; i < events.size(); ++i) {
            sent.push_back(events[i].at("name"));
            EXPECT_EQ(events[i].at("valueToSum"), 1.0);
        }
        seen = events.size();
        EXPECT_EQ(sent, start.sent);
    }
    EXPECT_EQ(engine.Store().GetInt(SaveKeys::TWO_DAY_EVENT), 1);
    EXPECT_EQ(engine.Store().GetInt(SaveKeys::SEVEN_DAY_EVENT), 1);
    // Later starts must leave the first one as it was, since the days are counted from it.
    EXPECT_EQ(engine.Store().GetString(SaveKeys::FIRST_ACTIVE_APP),
              std::to_string(AttributionUtil::SecondsSinceLocalEpoch(first)));
    EXPECT_TRUE(Logged(engine, "attribution").empty());  // return events go to the social log only
}

TEST_F(Attribution, EachOperationSendsItsNamesAndParametersToBothServices) {
    // The parameters here are those of the attribution event, whose values are strings. The app
    // event carries its own, with real numbers and booleans, in appParameters; valueToSum is
    // checked for the app event only.
    struct Sent {
        std::string name;
        json parameters;
        double valueToSum = 0;
    };
    struct Case {
        const char* what;
        std::function<void(AttributionUtil&)> act;
        std::vector<Sent> sent;  // the same names go to both services
        // Runs parallel to sent and is read by the same index, so it needs one entry for each
        // event.
        std::vector<json> appParameters;
    };
    // The order of the cases matters, because the wrapper remembers the last share type and ad
    // name. The failed share takes its name from the rank screen case just before it, and the
    // failed and watched videos take theirs from the video started above them.
    const Case cases[] = {
        {"game start", [](auto& u) { u.StartGameEvent(); }, {{"qi_dong_you_xi", json::object(), 1}}, {json::object()}},
        {"level 5 completed",
         [](auto& u) { u.AddLevelEvent(5); },
         {{"tong_guan_Level 5", {{"af_level_achieved", "5"}}, 0}},
         {{{"fb_mobile_level_achieved", 5}}}},
        {"quit after a completed level",
         [](auto& u) { u.EndGameEvent(3, 120, true); },
         {{"guan_bi_you_xi", {{"af_score", "120"}}, 0}, {"tong_guan_Level", {{"af_level", "3"}}, 0}},
         {{{"fb_score", 120}}, {{"fb_mobile_level_achieved", 3}}}},
        {"share from the start screen",
         [](auto& u) { u.AddShareStartEvent("zhu_jie_mian"); },
         {{"zhu_jie_mian_fen_xiang", json::object(), 1}},
         {json::object()}},
        {"share from the pop-up",
         [](auto& u) { u.AddShareStartEvent("tan_chuang"); },
         {{"tan_chuang_fen_xiang", json::object(), 1}},
         {json::object()}},
        {"share from the rank screen",
         [](auto& u) { u.AddShareStartEvent("jun_xian_jie_mian_"); },
         {{"jun_xian_jie_mian__fen_xiang", json::object(), 1}},
         {json::object()}},
        {"failed share of the last kind",
         [](auto& u) { u.AddShareEndEvent(false); },
         {{"jun_xian_jie_mian__fen_xiang_shi_bai", {{"af_success", "False"}}, 0}},
         {{{"fb_share_end", false}}}},
        {"rewarded video started",
         [](auto& u) { u.StartAdEvent("jilishiping_get helmet"); },
         {{"jilishiping_get helmet_kai_shi", json::object(), 0}},
         {json::object()}},
        {"no video to show",
         [](auto& u) { u.FailAdEvent(); },
         {{"jilishiping_get helmet_shi_bai", json::object(), 1}},
         {json::object()}},
        {"video watched",
         [](auto& u) { u.WatchedAdEvent(); },
         {{"jilishiping_get helmet_cheng_gong", json::object(), 1}},
         {json::object()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t attributionBefore = Logged(engine, "attribution").size();
        const std::size_t appBefore = Logged(engine, "app-events").size();
        c.act(util);
        Frames();
        const std::vector<json> attribution = Logged(engine, "attribution");
        const std::vector<json> app = Logged(engine, "app-events");
        // Exact counts catch an extra event as well as a missing one, and stopping here keeps the
        // indexing below within bounds.
        ASSERT_EQ(attribution.size() - attributionBefore, c.sent.size());
        ASSERT_EQ(app.size() - appBefore, c.sent.size());
        for (std::size_t i = 0; i < c.sent.size(); ++i) {
            const json& a = attribution[attributionBefore + i];
            EXPECT_EQ(a.at("name"), c.sent[i].name);
            EXPECT_EQ(a.at("parameters"), c.sent[i].parameters);
            const json& f = app[appBefore + i];
            EXPECT_EQ(f.at("name"), c.sent[i].name);
            EXPECT_EQ(f.at("valueToSum"), c.sent[i].valueToSum);
            EXPECT_EQ(f.at("parameters"), c.appParameters[i]);
        }
    }
    // Ending a share or an ad does not clear the remembered name.
    EXPECT_EQ(util.shareType, "jun_xian_jie_mian_");
    EXPECT_EQ(util.adTyoe, "jilishiping_get helmet");
}

TEST_F(Attribution, AnAppEventSentBeforeTheSocialLogIsReadyGoesOutOnceWhenItIs) {
    // Holds only because no frame has run yet; the rest of the test depends on it.
    ASSERT_FALSE(engine.Service<SocialAppEvents>().IsInitialized());
    util.StartGameEvent();
    util.StartAdEvent("chaping_over");
    EXPECT_EQ(Names(Logged(engine, "attribution")),
              (std::vector<std::string>{"qi_dong_you_xi", "chaping_over_kai_shi"}));
    EXPECT_TRUE(AppEventNames().empty());  // the social log is still starting

    // A single frame starts the social log and writes the held events in the order they were sent.
    Frames(1);
    EXPECT_TRUE(engine.Service<SocialAppEvents>().IsInitialized());
    EXPECT_EQ(AppEventNames(), (std::vector<std::string>{"qi_dong_you_xi", "chaping_over_kai_shi"}));
    // Five more frames would show a held event being written twice; the full list below would then
    // be longer.
    Frames(5);
    util.WatchedAdEvent();  // now at once
    EXPECT_EQ(AppEventNames(),
              (std::vector<std::string>{"qi_dong_you_xi", "chaping_over_kai_shi", "chaping_over_cheng_gong"}));
}

TEST_F(Attribution, OneWrapperLivesThroughLoadsAndASecondCopyDestroysItsOwnObject) {
    EXPECT_EQ(AttributionUtil::Instance(engine), &util);
    EXPECT_EQ(AttributionUtil::Instance(), &util);
    EXPECT_TRUE(util.gameObject().SurvivesSceneLoad());

    engine::GameObject& other = engine.CreateObject("AnotherWrapper");
    // The second copy's object is destroyed during the frame, so its fate is read through a handle
    // and not through the reference, which dangles by then.
    engine::Handle<engine::GameObject> otherHandle(&other);
    other.AddComponent<AttributionUtil>();
    Frames(1);
    EXPECT_FALSE(otherHandle.IsAlive());
    EXPECT_EQ(AttributionUtil::_instance.Get(), &util);
    EXPECT_TRUE(util.gameObject().SurvivesSceneLoad());
}

TEST(AttributionWithoutEngine, TheNoArgumentFormMakesNothingWhenNoEngineIsBound) {
    {
        // The engine is bound and then destroyed at the end of this block, so the call below must
        // notice that it is gone and not use a stale pointer.
        engine::Engine gone;
        AttributionUtil::BindEngine(gone);
    }
    EXPECT_EQ(AttributionUtil::Instance(), nullptr);
}

class AttributionInPlay : public test::PlayTest {};

TEST_F(AttributionInPlay, TheGameStartMakesTheOneWrapperWhichReportsLevelsAcrossReloads) {
    AttributionUtil* util = AttributionUtil::_instance.Get();
    ASSERT_NE(util, nullptr);
    // Its own object, not the resident one.
    EXPECT_EQ(util->gameObject().GetComponent<AttributionUtil>(), util);
    EXPECT_FALSE(util->gameObject().CompareTag("Resident"));
    EXPECT_EQ(Names(Logged(engine, "attribution")), std::vector<std::string>{"qi_dong_you_xi"});

    ClickStart();
    // The reload is recognised by a changed id, since a new controller could be placed at the old
    // one's address.
    const engine::ObjectId before = Run().Id();
    Run().NextLevelGame();
    // The instance is tested first because there may be no controller for a moment during the
    // reload.
    ASSERT_TRUE(RunUntil([&] { return GameController::_instance && Run().Id() != before; }, 2));
    Frame();
    // The same wrapper is still there, and the game-start event appears twice below because each
    // start of the scene reports it.
    EXPECT_EQ(AttributionUtil::_instance.Get(), util);
    // The level-passed interstitial is asked for too; none has loaded yet, so it fails.
    const std::vector<std::string> expected{"qi_dong_you_xi", "tong_guan_Level 1", "chaping_guo_guan_cha_ping_kai_shi",
                                            "chaping_guo_guan_cha_ping_shi_bai", "qi_dong_you_xi"};
    EXPECT_EQ(Names(Logged(engine, "attribution")), expected);
    EXPECT_EQ(Names(Logged(engine, "app-events")), expected);
    int wrappers = 0;
    // Walks the tree under every root, so a second wrapper would be counted even if _instance did
    // not refer to it.
    for (const auto& root : engine.Roots())
        wrappers += static_cast<int>(root->GetComponentsInChildren<AttributionUtil>(true).size());
    EXPECT_EQ(wrappers, 1);
}

}  // namespace
}  // namespace game
