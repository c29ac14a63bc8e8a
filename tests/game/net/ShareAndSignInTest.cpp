/*
 * Drives the share sheet and the sign-in through the game's buttons and script commands, then
 * checks the screen text, the reported online state, the event log and the saved player record.
 * Each share goes from the start view's button to an open sheet, then to an answer, a message box
 * and a new event in the log. The message box has to be dismissed before the next share starts.
 */
#include <gtest/gtest.h>

#include "engine/automation/ScriptCommands.h"
#include "engine/resources/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/SaveKeys.h"
#include "game/sdk/FacebookCtrl.h"
#include "tests/game/net/OnlineFixture.h"

namespace game::test {
namespace {

// Sharing and signing in over the local social network; nothing listens at the
// leaderboard's address here.
class ShareAndSignInTest : public ::testing::Test {
protected:
    ShareAndSignInTest() : game(dir.Path() / "player", OnlineGame::Settings(1, 1)) {}

    // Returns the whole log, or an empty string while there is no file yet.
    std::string EventsLog() { return engine::ReadFile(dir.Path() / "player" / "events.log").value_or(""); }

    // Has to stay above game, whose constructor takes its data folder from it.
    ScratchDir dir;
    OnlineGame game;
};

TEST_F(ShareAndSignInTest, AShareConfirmedOrCancelledShowsItsMessageAndSendsItsEvent) {
    struct Case {
        std::string how;  // a button of the sheet, or a script line
        std::string message;
        std::string event;
    };
    // Both outcomes are reached both ways, by button and by script line, and must end in the same
    // message and event.
    const std::vector<Case> cases = {
        {"UINode/ShareSheet/PostBtn", FacebookCtrl::SHARE_SUCCESS, "zhu_jie_mian_fen_xiang_cheng_gong"},
        {"share cancel", FacebookCtrl::SHARE_FAIL, "zhu_jie_mian_fen_xiang_shi_bai"},
        {"share ok", FacebookCtrl::SHARE_SUCCESS, "zhu_jie_mian_fen_xiang_cheng_gong"},
        {"UINode/ShareSheet/CancelBtn", FacebookCtrl::SHARE_FAIL, "zhu_jie_mian_fen_xiang_shi_bai"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The log only grows, so the text past this length is what the current case wrote.
        const std::size_t eventsBefore = EventsLog().size();
        game.Click("UINode/StartView/ShareBtn");
        ASSERT_TRUE(game.Online()["share"]["sheetOpen"].get<bool>());
        EXPECT_NE(game.ScreenTexts().find("tarnwick| start game |"), std::string::npos) << game.ScreenTexts();
        // The message must not be up yet, or the later check would pass on one left from the case
        // before.
        EXPECT_EQ(game.ScreenTexts().find(c.message), std::string::npos);
        // Entries that begin with "UINode/" are clicked; the others are looked up as script
        // commands and run without arguments.
        if (c.how.starts_with("UINode/")) {
            game.Click(c.how);
        } else {
            game.Engine().Scripting().Find(c.how)->run(game.Engine(), "");
        }
        game.Frame();
        EXPECT_FALSE(game.Online()["share"]["sheetOpen"].get<bool>());
        EXPECT_NE(game.ScreenTexts().find(c.message), std::string::npos) << game.ScreenTexts();
        const std::string newEvents = EventsLog().substr(eventsBefore);
        // The quotes matter: this name is also the beginning of both outcome events, so without
        // them either of those would match.
        EXPECT_NE(newEvents.find("\"zhu_jie_mian_fen_xiang\""), std::string::npos) << newEvents;
        EXPECT_NE(newEvents.find(c.event), std::string::npos) << newEvents;
        // Takes the message off the screen so the next case can click the start view and begin
        // without it.
        game.Click("UINode/MessageBox/OkBtn");
        game.Frame();
    }
}

TEST_F(ShareAndSignInTest, SigningInFromTheRankingRecordsTheLocalAccountInThePlayerRecord) {
    game.Click("UINode/StartView/RankBtn");
    // The account stays null until the login button is pressed, so the value checked below comes
    // from this sign-in.
    EXPECT_TRUE(game.Online()["account"].is_null());
    game.Click("UINode/CheckRankView/LoginBtn");
    game.Frame();
    EXPECT_EQ(game.Online()["account"], nlohmann::json({{"id", "4242"}, {"name", "Ada Example"}}));
    EXPECT_NE(game.ScreenTexts().find(std::string(FacebookCtrl::LOGIN_MESSAGE) + "signed in"), std::string::npos);
    // The player record is kept as JSON text in the store, so this checks what would survive a
    // restart and not just the live account.
    const auto record = nlohmann::json::parse(game.Engine().Store().GetString(SaveKeys::LOCAL_DATA, "{}"));
    EXPECT_EQ(record["fbId"], "4242");
    EXPECT_EQ(record["fbName"], "Ada Example");
}

// With no sheet open there is nothing to answer, so the command must leave the count of answered
// shares at 0.
TEST_F(ShareAndSignInTest, ScriptLinesWithoutASheetOnlyWarn) {
    game.Engine().Scripting().Find("share ok")->run(game.Engine(), "");
    EXPECT_EQ(game.Online()["share"]["answered"], 0);
}

}  // namespace
}  // namespace game::test
