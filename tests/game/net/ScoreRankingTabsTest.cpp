// The score ranking's two tabs against the real leaderboard server and its default boards: the
// all-time board and the week's, a week emptied by a reset, and the rows around a player below
// the top rows.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>

#include "engine/input/Input.h"
#include "engine/resources/Platform.h"
#include "engine/storage/KeyValueStore.h"
#include "game/autoplay/OnlineTour.h"
#include "game/data/GameData.h"
#include "game/data/SaveKeys.h"
#include "game/net/RankingView.h"
#include "game/net/WeekBest.h"
#include "tests/game/net/OnlineFixture.h"
#include "tests/server/LeaderboardClient.h"
#include "tests/server/ServerProcess.h"

namespace game::test {
namespace {

constexpr const char* RANK_BUTTON = "UINode/StartView/RankBtn";
constexpr const char* WEEK_TAB = "UINode/CheckRankView/tabs/WeekTab";
constexpr const char* ALL_TIME_TAB = "UINode/CheckRankView/tabs/AllTimeTab";

class ScoreRankingTabsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(dir.Path() / "salt") << OnlineGame::SALT << "\n";
        StartServer();
    }

    void StartServer() {
        server = std::make_unique<server_test::ServerProcess>(std::vector<std::string>{
            "--listen", "127.0.0.1:0", "--json-listen", "127.0.0.1:0", "--salt-file", (dir.Path() / "salt").string(),
            "--db", "sqlite:" + Database(), "--no-access-log"});
        ASSERT_TRUE(server->WaitUntilListening()) << server->Log();
    }

    std::string Database() const { return (dir.Path() / "board.sqlite").string(); }

    // A player whose best score is `best` and whose best of this week is `week` (none when 0);
    // his game has uploaded them once started.
    std::unique_ptr<OnlineGame> Player(const std::string& folder, std::uint64_t seed, int best, int week) {
        auto game = std::make_unique<OnlineGame>(
            dir.Path() / folder, OnlineGame::Settings(server->FormPort(), server->JsonPort()), seed,
            [=](engine::Engine& e) {
                e.Store().SetInt(SaveKeys::BEST_SCORE, best);
                // A week long gone when he has not played this one.
                e.Store().SetInt(SaveKeys::WEEK_BEST_START_DAY,
                                 WeekBest::WeekStartDay(e.GetPlatform().Now()) - (week > 0 ? 0 : 7));
                e.Store().SetInt(SaveKeys::WEEK_BEST_SCORE, week > 0 ? week : best);
            });
        EXPECT_TRUE(game->PumpUntil([&] { return game->Answered("post") && game->InFlight() == 0; }));
        EXPECT_TRUE(game->Online()["last"]["post"]["ok"].get<bool>()) << game->Online().dump() << server->Log();
        return game;
    }

    // Opens the score ranking (or taps a tab) and waits for its list.
    nlohmann::json Shown(OnlineGame& game, const std::string& button, std::size_t rows) {
        game.Click(button);
        CheckRankCtrl* view = CheckRankCtrl::_instance.Get();
        EXPECT_NE(view, nullptr);
        if (!view) return {};
        EXPECT_TRUE(game.PumpUntil([&] {
            return game.InFlight() == 0 && static_cast<std::size_t>(view->RowCount()) == rows;
        })) << game.Online().dump()
            << server->Log();
        return game.Online()["scoreRanking"];
    }

    // Another player's post as his own device signs it, the way the game posts.
    void PostAs(const std::string& uId, int level, int score) {
        const std::string record = server_test::Record(uId, "Rival_" + uId);
        server_test::Fields fields{{"levels", std::to_string(level)},
                                   {"userInfo", record},
                                   {"keyInt1", std::to_string(score)},
                                   {"keyIntType1", "1"}};
        server_test::LeaderboardClient client(server->FormPort(), server->JsonPort());
        const auto reply = client.PostBody("/v1/harrowend/post", server_test::FormBody(server_test::SignedFields(
                                                                     "harrowend", "post", fields, uId, record,
                                                                     server_test::DistinctNowMs(), OnlineGame::SALT)));
        ASSERT_EQ(reply.status, 200) << reply.body.dump();
    }

    static std::vector<std::string> Scores(const nlohmann::json& shown) {
        std::vector<std::string> scores;
        for (const auto& row : shown["rows"]) scores.push_back(row["score"]);
        return scores;
    }

    ScratchDir dir;
    std::unique_ptr<server_test::ServerProcess> server;
};

TEST_F(ScoreRankingTabsTest, EachTabShowsItsBoardTheTappedOneMarkedAndTheBackKeyClosesEither) {
    Player("first", 1, 120, 50);
    auto second = Player("second", 2, 80, 90);
    const std::string secondName = GameData::Instance().PlayerData().name;

    auto allTime = Shown(*second, RANK_BUTTON, 2);
    EXPECT_EQ(allTime["tab"], "allTime");
    EXPECT_EQ(Scores(allTime), (std::vector<std::string>{"120", "80"}));
    EXPECT_EQ(allTime["marked"], 1);
    EXPECT_FALSE(allTime.contains("periodEnd"));  // a board that never resets

    auto week = Shown(*second, WEEK_TAB, 2);
    EXPECT_EQ(week["tab"], "thisWeek");
    EXPECT_EQ(Scores(week), (std::vector<std::string>{"90", "50"}));
    EXPECT_EQ(week["own"], nlohmann::json({{"rank", "trophy_1"}, {"name", secondName}, {"score", "90"}}));
    EXPECT_EQ(week["marked"], 0);
    // The week ends on a Monday 00:00 UTC within seven days.
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::int64_t end = week["periodEnd"];
    EXPECT_GT(end, now);
    EXPECT_LE(end, now + 7LL * 86'400'000);
    EXPECT_EQ(end % (7LL * 86'400'000), 4LL * 86'400'000);  // 1970-01-05 was a Monday
    // The tabs' words are the translated texts, the selected one marked by its colours.
    const std::string texts = second->ScreenTexts();
    EXPECT_NE(texts.find("ALL TIME|"), std::string::npos) << texts;
    EXPECT_NE(texts.find("THIS WEEK|"), std::string::npos) << texts;

    // The back key closes the ranking from the week's tab; it opens again on all time.
    second->Engine().GetInput().QueueKey(engine::Key::Escape);
    second->Frame();
    EXPECT_FALSE(CheckRankCtrl::_instance->IsOpen());
    EXPECT_EQ(Scores(Shown(*second, RANK_BUTTON, 2)), (std::vector<std::string>{"120", "80"}));
    second->Engine().GetInput().QueueKey(engine::Key::Escape);
    second->Frame();
    EXPECT_FALSE(CheckRankCtrl::_instance->IsOpen());

    // Back to all time from the week.
    Shown(*second, RANK_BUTTON, 2);
    Shown(*second, WEEK_TAB, 2);
    EXPECT_EQ(Shown(*second, ALL_TIME_TAB, 2)["tab"], "allTime");
}

TEST_F(ScoreRankingTabsTest, AfterTheWeeksResetItsTabIsEmptyWhileAllTimeKeepsEveryone) {
    Player("first", 1, 120, 50);
    Player("second", 2, 80, 90);
    // The operator resets the week (the server stopped, as on SQLite he must).
    server.reset();
    const std::string reset = std::string(TARNWICK_SERVER_BINARY) + " admin --db 'sqlite:" + Database() +
                              "' reset harrowend 2 > /dev/null 2>&1";
    ASSERT_EQ(std::system(reset.c_str()), 0);
    StartServer();

    // A player who has not played this week.
    auto third = Player("third", 3, 60, 0);
    EXPECT_EQ(Scores(Shown(*third, RANK_BUTTON, 3)), (std::vector<std::string>{"120", "80", "60"}));
    auto week = Shown(*third, WEEK_TAB, 0);
    EXPECT_EQ(week["tab"], "thisWeek");
    EXPECT_TRUE(week["rows"].empty());
    EXPECT_EQ(week["marked"], -1);
    EXPECT_EQ(week["own"]["rank"], "not\n listed");
    EXPECT_EQ(week["own"]["score"], "0");
    EXPECT_NE(third->ScreenTexts().find("No ranking to show|"), std::string::npos);
}

TEST_F(ScoreRankingTabsTest, BelowTheTopRowsTheRowsAroundThePlayerFollowWithHisOwnMarked) {
    // 24 rivals ahead of him, one behind.
    for (int i = 0; i < 24; ++i) PostAs("rival" + std::to_string(i), 1, 1000 - i);
    PostAs("last", 1, 1);
    auto me = Player("me", 1, 10, 0);
    const std::string myName = GameData::Instance().PlayerData().name;

    // The 20 top rows, then places 23 to 26: two above him, his own, and the one behind him.
    const auto shown = Shown(*me, RANK_BUTTON, 20 + 4);
    ASSERT_EQ(shown["rows"].size(), 24u);
    EXPECT_EQ(shown["rows"][19]["rank"], "20");
    EXPECT_EQ(shown["rows"][20], nlohmann::json({{"rank", "23"}, {"name", "Rival_rival22"}, {"score", "978"}}));
    EXPECT_EQ(shown["rows"][21]["rank"], "24");
    EXPECT_EQ(shown["rows"][22], nlohmann::json({{"rank", "25"}, {"name", myName}, {"score", "10"}}));
    EXPECT_EQ(shown["rows"][23], nlohmann::json({{"rank", "26"}, {"name", "Rival_last"}, {"score", "1"}}));
    EXPECT_EQ(shown["marked"], 22);
    EXPECT_EQ(shown["own"], shown["rows"][22]);
    EXPECT_FALSE(shown["isInTopRank"].get<bool>());
    EXPECT_TRUE(shown["scrolls"].get<bool>());
}

TEST_F(ScoreRankingTabsTest, TheBotsOnlineTourTurnsToTheWeeksTabAndClosesTheRanking) {
    auto game = Player("bot", 4, 300, 120);
    OnlineTour tour;
    std::set<std::string> tabsSeen;
    std::size_t weekRows = 0;
    double now = 0;
    ASSERT_TRUE(game->PumpUntil(
        [&] {
            now += 1.0 / 60;
            tour.Step(game->Engine(), now);
            const auto shown = game->Online()["scoreRanking"];
            if (shown.is_object()) {
                tabsSeen.insert(shown["tab"].get<std::string>());
                if (shown["tab"] == "thisWeek") weekRows = std::max(weekRows, shown["rows"].size());
            }
            return tour.Done();
        },
        60))
        << game->Online().dump();
    EXPECT_EQ(tabsSeen, (std::set<std::string>{"allTime", "thisWeek"}));
    EXPECT_EQ(weekRows, 1u);
    EXPECT_FALSE(CheckRankCtrl::_instance->IsOpen());
}

}  // namespace
}  // namespace game::test
