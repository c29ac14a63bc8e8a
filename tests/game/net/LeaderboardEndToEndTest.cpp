/*
 * Plays whole games against a real server process and checks what the players get to see. Player
 * saves a few numbers before the scene starts, waits until the game has uploaded them, and hands
 * the running game to the test, which clicks through the ranking screens and reads the engine's
 * state dump. GameData and the ranking views are reached through statics, so the games of a test
 * run one after another, and names or ids needed later are copied out before a game ends.
 */
#include <gtest/gtest.h>

#include "engine/storage/KeyValueStore.h"
#include "game/data/GameData.h"
#include "game/data/SaveKeys.h"
#include "game/net/CheckRankItem.h"
#include "game/net/DeviceKey.h"
#include "game/net/RankingView.h"
#include "game/net/ServiceRequests.h"
#include "tests/game/net/OnlineFixture.h"
#include "tests/server/ServerProcess.h"

namespace game::test {
namespace {

// The real leaderboard server on free loopback ports, with SQLite in a
// temporary folder, and players who each have their own data folder.
class LeaderboardEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The file has to be complete before the server starts, and it is: the temporary stream
        // closes at the end of this statement. The games sign with the same SALT, so the server
        // accepts them.
        std::ofstream(dir.Path() / "salt") << OnlineGame::SALT << "\n";
        // Port 0 lets the system pick a free port, so FormPort and JsonPort are asked for only
        // after the server is listening.
        server = std::make_unique<server_test::ServerProcess>(std::vector<std::string>{
            "--listen", "127.0.0.1:0", "--json-listen", "127.0.0.1:0", "--salt-file", (dir.Path() / "salt").string(),
            "--db", "sqlite:" + (dir.Path() / "board.sqlite").string(), "--no-access-log"});
        ASSERT_TRUE(server->WaitUntilListening()) << server->Log();
    }

    // A player whose saved numbers are these; his game has uploaded them once started.
    std::unique_ptr<OnlineGame> Player(const std::string& folder, std::uint64_t seed, int best, int level, int points) {
        // The numbers go into the store before the scene is loaded, since the upload made at its
        // start is what carries them to the server.
        auto game = std::make_unique<OnlineGame>(dir.Path() / folder,
                                                 OnlineGame::Settings(server->FormPort(), server->JsonPort()), seed,
                                                 [=](engine::Engine& e) {
                                                     e.Store().SetInt(SaveKeys::BEST_SCORE, best);
                                                     e.Store().SetInt(SaveKeys::ACHIEVEMENT_LEVEL, level);
                                                     e.Store().SetInt(SaveKeys::ACHIEVEMENT_NUM, points);
                                                 });
        // Both conditions are needed: nothing in flight could also mean that nothing was sent yet,
        // and an answered upload may leave the scene's fetch still under way.
        EXPECT_TRUE(game->PumpUntil([&] { return game->Answered("post") && game->InFlight() == 0; }));
        EXPECT_TRUE(game->Online()["last"]["post"]["ok"].get<bool>()) << game->Online().dump() << server->Log();
        return game;
    }

    // Declared before the server, so the server process is gone before the folder that holds its
    // database is removed.
    ScratchDir dir;
    std::unique_ptr<server_test::ServerProcess> server;
};

TEST_F(LeaderboardEndToEndTest, TwoPlayersUploadAndTheScoreRankingListsThemInOrderWithTrophiesAndTheOwnRow) {
    std::string firstName;
    {
        // The first game ends with this block, before the second resets the process state. Its row
        // stays in the server's database.
        auto first = Player("first", 1, 120, 3, 40);
        firstName = GameData::Instance().PlayerData().name;
    }
    auto second = Player("second", 2, 80, 5, 70);
    const std::string secondName = GameData::Instance().PlayerData().name;
    ASSERT_NE(firstName, secondName);

    second->Click("UINode/StartView/RankBtn");
    CheckRankCtrl* view = CheckRankCtrl::_instance.Get();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(second->PumpUntil([&] { return view->RowCount() == 2; })) << server->Log();
    const auto shown = second->Online()["scoreRanking"];
    EXPECT_EQ(shown["rows"][0], nlohmann::json({{"rank", "trophy_1"}, {"name", firstName}, {"score", "120"}}));
    EXPECT_EQ(shown["rows"][1], nlohmann::json({{"rank", "trophy_2"}, {"name", secondName}, {"score", "80"}}));
    // The running game is the second player's, so his own row is the one with 80 points, below the
    // 120 of the first.
    EXPECT_EQ(shown["own"], shown["rows"][1]);
    EXPECT_TRUE(view->IsInTopRank());
    EXPECT_FALSE(view->Scrolls());

    // The achievement ranking orders by points: the second player leads it.
    view->closeView();
    // From the rank screen, which it hides until it closes.
    second->Click("UINode/StartView/EliteACCESSBtn");
    second->Click("UINode/AchievementCtrl/AchievementView/RankingBtn");
    AchievementRankCtrl* ranks = AchievementRankCtrl::_instance.Get();
    ASSERT_NE(ranks, nullptr);
    ASSERT_TRUE(second->PumpUntil([&] { return ranks->RowCount() == 2 && second->InFlight() == 0; }));
    const auto achievements = second->Online()["achievementRanking"];
    EXPECT_EQ(achievements["rows"][0]["name"], secondName);
    EXPECT_EQ(achievements["rows"][0]["points"], "70");
    // The order is the reverse of the score ranking, 70 before 40, which shows that this list is
    // not sorted by score.
    EXPECT_EQ(achievements["rows"][1]["points"], "40");
    EXPECT_EQ(achievements["own"]["rank"], "trophy_1");
    // The achievement view is hidden while its ranking is open and must come back once that
    // closes.
    EXPECT_FALSE(second->Engine().FindObject("UINode/AchievementCtrl/AchievementView")->ActiveInHierarchy());
    ranks->closeView();
    EXPECT_TRUE(second->Engine().FindObject("UINode/AchievementCtrl/AchievementView")->ActiveInHierarchy());

    // The JSON call, signed in its headers, in UTF-8.
    std::optional<UpdateRankResultParam> answer;
    // An error fails the test at once through its callback, but the wait below still runs to its
    // time limit, as only a result fills the optional.
    ServiceRequests::RankList(
        second->Engine(), [&](const UpdateRankResultParam& r) { answer.emplace(r); },
        [](const std::string& error) { ADD_FAILURE() << error; });
    ASSERT_TRUE(second->PumpUntil([&] { return answer.has_value(); })) << server->Log();
    EXPECT_EQ(answer->selfRank, 1);
    // One entry, although both players have uploaded: the first player's form post does not show
    // up in the list of this call.
    ASSERT_EQ(answer->topN.size(), 1u);
    EXPECT_EQ(answer->topN[0].name, secondName);
}

TEST_F(LeaderboardEndToEndTest, AWrongSaltIsRefusedWithTheServersReasonAndNothingIsListed) {
    auto settings = OnlineGame::Settings(server->FormPort(), server->JsonPort());
    // Only the game's salt is changed, so its signatures no longer match those the server works
    // out from its salt file.
    settings["leaderboard"]["signSalt"] = "not-the-salt";
    OnlineGame game(dir.Path() / "stranger", settings);
    ASSERT_TRUE(game.PumpUntil([&] { return game.Answered("post") && game.InFlight() == 0; }));
    // The frame number differs from run to run, so it is copied from the answer itself; the other
    // fields are still compared exactly.
    EXPECT_EQ(game.Online()["last"]["post"],
              nlohmann::json({{"ok", false}, {"text", "bad sign"}, {"frame", game.Online()["last"]["post"]["frame"]}}));
    game.Click("UINode/StartView/RankBtn");
    ASSERT_TRUE(game.PumpUntil([&] { return game.InFlight() == 0; }));
    EXPECT_EQ(CheckRankCtrl::_instance->RowCount(), 0);
    EXPECT_EQ(game.DebugText(), "bad sign");
}

TEST_F(LeaderboardEndToEndTest, TheFirstPostRegistersTheDeviceKeyAndAnotherDeviceWithTheSameIdIsRefused) {
    std::string uId;
    {
        auto owner = Player("owner", 1, 300, 2, 10);
        uId = GameData::Instance().PlayerData().uId;
        // Player has waited for the upload to succeed, so by now the server has accepted the key.
        EXPECT_EQ(owner->Online()["deviceKey"], nlohmann::json({{"registered", true}, {"state", "registered"}}));
        EXPECT_TRUE(fs::exists(dir.Path() / "owner" / DeviceKey::FILE_NAME));
    }
    // The same player id on another device (his id file copied, not his key): its uploads are
    // refused, logged, and show the player nothing; the owner's row stays his.
    fs::create_directories(dir.Path() / "thief");
    // With the id file alone, the second game takes the same uId but has to make a key of its own.
    fs::copy_file(dir.Path() / "owner" / "device-id", dir.Path() / "thief" / "device-id");
    {
        OnlineGame thief(dir.Path() / "thief", OnlineGame::Settings(server->FormPort(), server->JsonPort()), 3,
                         [](engine::Engine& e) { e.Store().SetInt(SaveKeys::BEST_SCORE, 999999); });
        ASSERT_TRUE(thief.PumpUntil([&] { return thief.Answered("post") && thief.InFlight() == 0; }));
        EXPECT_EQ(GameData::Instance().PlayerData().uId, uId);
        EXPECT_EQ(thief.Online()["last"]["post"]["text"], "auth is registered to another device");
        EXPECT_EQ(thief.Online()["deviceKey"], nlohmann::json({{"registered", false}, {"state", "refused"}}));
        // Unlike the wrong salt, which puts its reason into the debug label, this refusal leaves
        // the label empty.
        EXPECT_EQ(thief.DebugText(), "");
    }

    // The owner's game, started again from his folder, still holds the auth with the same key.
    auto owner = Player("owner", 1, 300, 2, 10);
    // Player already expects a successful upload, so the key read back from the folder has been
    // used to sign again.
    EXPECT_EQ(owner->Online()["deviceKey"]["registered"], true);
    owner->Click("UINode/StartView/RankBtn");
    CheckRankCtrl* view = CheckRankCtrl::_instance.Get();
    ASSERT_NE(view, nullptr);
    // A single row means that the refused uploads added nothing under the shared id.
    ASSERT_TRUE(owner->PumpUntil([&] { return view->RowCount() == 1; })) << server->Log();
    EXPECT_EQ(owner->Online()["scoreRanking"]["rows"][0]["score"], "300");
}

}  // namespace
}  // namespace game::test
