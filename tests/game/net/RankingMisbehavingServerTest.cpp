/*
 * Plays the game against a server inside the test process and checks that broken, slow, oversized
 * or missing answers harm neither the ranking screen nor the player's files. The fixture accepts
 * uploads, passes each ranking fetch to the function last given to Answer, and serves pictures by
 * id. Tests choose an answer, open the ranking, pump frames, and then look at the rows, the debug
 * label and the data folder. Handlers run on the server's threads, so the chosen answers and the
 * list of pictures asked for are shared through one mutex. The last test works on the picture
 * folder alone, without a server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>

#include "engine/render/Image.h"
#include "engine/resources/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "game/data/SaveKeys.h"
#include "game/net/CheckRankItem.h"
#include "game/net/RankingView.h"
#include "game/net/ServiceRequests.h"
#include "game/sdk/FBUtil.h"
#include "game/sdk/PictureFolder.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/game/net/OnlineFixture.h"

namespace game::test {
namespace {

using nlohmann::json;

// Success is stated twice, in the outer code and in the inner object, and the payload sits in the
// inner "data". Tests vary only that payload when the answer itself should count as good.
json Envelope(const json& data) {
    return {{"code", 200}, {"msg", "ok"}, {"data", {{"success", true}, {"msg", "ok"}, {"data", data}}}};
}

json Row(int rank, const std::string& uId, const std::string& name, int score, const std::string& fbId = "") {
    // The record is dumped to text and carried as a string inside the row, so a reader has to
    // parse JSON a second time. That gives a row its own way to be broken while the list around it
    // is valid.
    const json record = {{"uId", uId}, {"score", score}, {"name", name}, {"fbId", fbId}, {"fbName", ""}};
    return {{"ID", std::to_string(rank)}, {"Auth", uId},           {"User_Info", record.dump()}, {"Level", 1},
            {"Key_Int_1", score},         {"Key_Int_2", rank % 5}, {"Key_Int_3", score / 2}};
}

json Rows(int count) {
    json list = json::array();
    // Scores fall by one from 1000, so the order is fixed: the fourth row has i = 3 and therefore
    // rank 4, the name "P3" and 997 points.
    for (int i = 0; i < count; ++i)
        list.push_back(Row(i + 1, "u" + std::to_string(i), "P" + std::to_string(i), 1000 - i));
    return list;
}

// The picture goes through a real file because the encoder writes to a path. Its bytes are read
// back before the scratch folder is removed at the end of the function.
std::string Png(int width, int height) {
    ScratchDir dir;
    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width * height * 4), 200);
    const auto file = dir.Path() / "p.png";
    EXPECT_TRUE(engine::SaveImageFile(image, file));
    return engine::ReadFile(file).value_or("");
}

// A leaderboard that answers `get` the way the test says, and a social graph
// that serves pictures by id.
class RankingMisbehavingServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& routes = server.Routes();
        // Uploads succeed whatever the test does, so an error found in the debug label comes from
        // the ranking fetch.
        routes.Post("/v1/harrowend/post", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(Envelope(true).dump(), "application/json");
        });
        routes.Post("/v1/harrowend/get", [this](const httplib::Request&, httplib::Response& res) {
            std::function<void(httplib::Response&)> answer;
            {
                // The function is copied under the lock and called after it is released. An answer
                // may hold for a long time, and neither Answer nor the other handlers may wait for
                // the mutex until it is done.
                std::lock_guard lock(mutex);
                answer = getAnswer;
            }
            if (answer) answer(res);
        });
        // The JSON call (serverUrl is this server's root): the answer is the test's.
        routes.Post("/", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex);
            res.set_content(callAnswer, "application/json");
        });
        routes.Get(R"(/graph/(.*)/picture)", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string id = req.matches[1];
            std::lock_guard lock(mutex);
            // Noted before the answer is chosen, so pictures refused with 404 are in the list too.
            pictureAsks.push_back(id);
            // Two ids stand for bad pictures: 666 gets text labelled as PNG, and 777 a header with
            // enormous sides. Otherwise a picture is served for ids made of digits only and for
            // those in servedAnyway, and the rest get 404. An empty id also has no character that
            // is not a digit, so it is ruled out separately.
            if (id == "666") {
                res.set_content("this is no picture", "image/png");
            } else if (id == "777") {
                res.set_content(huge, "image/png");
            } else if (servedAnyway.contains(id) ||
                       (!id.empty() && id.find_first_not_of("0123456789") == std::string::npos)) {
                res.set_content(picture, "image/png");
            } else {
                res.status = 404;
            }
        });
        server.Start();
    }

    void Answer(std::function<void(httplib::Response&)> answer) {
        std::lock_guard lock(mutex);
        getAnswer = std::move(answer);
    }
    void AnswerJson(const json& body, int status = 200) {
        // The body is turned into text here, so the stored function owns its copy and does not
        // depend on the caller's object when the server thread runs it.
        Answer([text = body.dump(), status](httplib::Response& res) {
            res.status = status;
            res.set_content(text, "application/json");
        });
    }

    // The scene makes a ranking fetch of its own at the start. An answer set before Start serves
    // that fetch too, while one set afterwards is met first by the ranking the test opens.
    std::unique_ptr<OnlineGame> Start(const std::function<void(engine::Engine&)>& before = {}) {
        auto game = std::make_unique<OnlineGame>(
            dir.Path() / "player", OnlineGame::Settings(server.Port(), server.Port(), server.Url("/graph")), 7, before);
        // The scene's own upload and fetch come first.
        EXPECT_TRUE(game->PumpUntil([&] { return game->InFlight() == 0; }));
        return game;
    }
    // The click runs a single frame, so the view is open and its request is out, but the rows are
    // normally not there yet; callers pump for them.
    CheckRankCtrl* OpenRanking(OnlineGame& game) {
        game.Click("UINode/StartView/RankBtn");
        return CheckRankCtrl::_instance.Get();
    }

    ScratchDir dir;
    std::mutex mutex;
    std::function<void(httplib::Response&)> getAnswer;
    std::vector<std::string> pictureAsks;
    std::set<std::string> servedAnyway;  // ids whose picture is served however they look
    std::string callAnswer = "{}";
    const std::string picture = Png(48, 48);
    // A real PNG header declaring 20000 x 20000 pixels.
    const std::string huge = [] {
        std::string png = Png(4, 4);
        const unsigned char side[4] = {0x00, 0x00, 0x4E, 0x20};
        // In a PNG the width is in bytes 16 to 19 and the height in bytes 20 to 23, highest byte
        // first, so 00 00 4E 20 reads as 20000. The file stays tiny, while decoding it at four
        // bytes a pixel would take 1.6 GB.
        for (int i = 0; i < 4; ++i) png[16 + i] = png[20 + i] = static_cast<char>(side[i]);
        return png;
    }();
    engine::test::LocalHttpServer server;  // last: stops before what its handlers use goes
};

TEST_F(RankingMisbehavingServerTest, BrokenAnswersShowNoRowsAndTheErrorOnlyInTheDebugLabel) {
    struct Case {
        std::string what;
        std::function<void()> serve;
        std::string debugHas;
    };
    const std::vector<Case> cases = {
        {"a refusal with an envelope",
         [&] {
             // When the body is a readable envelope, its message is reported even under an error
             // status; the next case has no body, so there the status itself is the message.
             AnswerJson({{"code", 500}, {"msg", "internal error"}, {"data", nullptr}}, 500);
         },
         "internal error"},
        {"an error status without one", [&] { Answer([](httplib::Response& res) { res.status = 502; }); }, "HTTP 502"},
        {"garbage", [&] { Answer([](httplib::Response& res) { res.set_content("<html>oops", "text/html"); }); },
         "malformed answer"},
        {"code 200 with a payload of the wrong shape", [&] { AnswerJson(Envelope("rows")); }, "malformed answer"},
        {"a refusal inside a 200",
         [&] {
             // The rows in this answer are well formed, so it is the code alone that must keep
             // them off the screen.
             AnswerJson({{"code", 401}, {"msg", "bad hmac"}, {"data", Rows(3)}});
         },
         "bad hmac"},
        // 800 KB, under the answer's size cap: reading it whole would overflow the stack.
        {"arrays nested 400,000 deep",
         [&] {
             Answer([](httplib::Response& res) {
                 res.set_content(std::string(400000, '[') + std::string(400000, ']'), "application/json");
             });
         },
         "nested deeper than"},
        {"an envelope whose rows nest 400,000 deep",
         [&] {
             // Here the outer layers are in order and only the list is deep, so a check of the
             // first few levels would not be enough.
             Answer([](httplib::Response& res) {
                 res.set_content(R"({"code":200,"msg":"ok","data":{"data":{"List":)" + std::string(400000, '[') +
                                     std::string(400000, ']') + "}}}",
                                 "application/json");
             });
         },
         "nested deeper than"},
    };
    // One game goes through all the cases, so each bad answer must also leave it able to close the
    // ranking, open it again and fetch anew.
    auto game = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.serve();
        CheckRankCtrl* view = OpenRanking(*game);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(game->PumpUntil([&] { return game->InFlight() == 0; }));
        EXPECT_EQ(view->RowCount(), 0);
        EXPECT_NE(game->DebugText().find(c.debugHas), std::string::npos) << game->DebugText();
        EXPECT_FALSE(game->Online()["last"]["get"]["ok"].get<bool>());
        // The wait is over, so the view has to say that the list is empty and not go on showing
        // that it is loading.
        EXPECT_NE(game->ScreenTexts().find(RankingView::EMPTY_TEXT), std::string::npos);
        view->closeView();
    }
}

TEST_F(RankingMisbehavingServerTest, ASlowAnswerArrivesWhileTheFramesGoOnAndFiveRowsDoNotScrollButSixDo) {
    auto game = Start();
    // The two sizes lie on either side of ROWS_ON_SCREEN: five rows just fit, and the sixth makes
    // the list scroll.
    for (const int rows : {5, 6}) {
        SCOPED_TRACE(rows);
        Answer([this, rows](httplib::Response& res) {
            server.Hold(std::chrono::milliseconds(300));
            res.set_content(Envelope({{"Ranking", 0}, {"List", Rows(rows)}}).dump(), "application/json");
        });
        CheckRankCtrl* view = OpenRanking(*game);
        // Set to zero once the request is out, so only frames run while waiting are counted. In
        // the 300 ms hold, frames with a pause of 1 ms come to far more than 20, while a game that
        // blocked on the answer would manage just a few.
        game->frames = 0;
        ASSERT_TRUE(game->PumpUntil([&] { return view->RowCount() > 0; }));
        EXPECT_GT(game->frames, 20) << "the game ran on while the answer was on its way";
        EXPECT_EQ(view->RowCount(), rows);
        EXPECT_EQ(view->Scrolls(), rows > RankingView::ROWS_ON_SCREEN);
        const json shown = game->Online()["scoreRanking"];
        EXPECT_EQ(shown["rows"][0]["rank"], "trophy_1");
        EXPECT_EQ(shown["rows"][1]["rank"], "trophy_2");
        EXPECT_EQ(shown["rows"][3]["rank"], "4");
        EXPECT_EQ(shown["rows"][3]["name"], "P3");
        EXPECT_EQ(shown["rows"][3]["score"], "997");
        // The listed ids are "u0", "u1" and so on, none of them the player's own, so he has no
        // place in the list.
        EXPECT_EQ(shown["own"]["rank"], RankRow::NOT_LISTED);
        view->closeView();
        // Closing clears the rows. Otherwise the wait for a row in the next round would be met at
        // once by the old ones.
        EXPECT_EQ(view->RowCount(), 0);
    }
}

// The player outside the list, whatever place the answer gives him, and
// before the answer has come: his own row shows a mark for no place, never "0".
TEST_F(RankingMisbehavingServerTest, TheOwnRowOutsideTheListShowsAMarkForNoPlaceNeverZero) {
    auto game = Start();
    // No place, one far below the list, and a negative one: the own row depends on whether the
    // player is in the list, so all three must end in the same mark.
    for (const int place : {0, 57, -3}) {
        SCOPED_TRACE(place);
        Answer([this, place](httplib::Response& res) {
            server.Hold(std::chrono::milliseconds(300));
            res.set_content(Envelope({{"Ranking", place}, {"List", Rows(3)}}).dump(), "application/json");
        });
        CheckRankCtrl* view = OpenRanking(*game);
        // After 50 ms of a 300 ms hold the answer is still out, so the place is unknown, which has
        // a different mark from not being listed.
        game->PumpFor(0.05);
        EXPECT_EQ(game->Online()["scoreRanking"]["own"]["rank"], RankRow::UNKNOWN_PLACE);
        ASSERT_TRUE(game->PumpUntil([&] { return view->RowCount() > 0; }));
        const json own = game->Online()["scoreRanking"]["own"];
        EXPECT_EQ(own["rank"], RankRow::NOT_LISTED);
        EXPECT_NE(own["rank"], "0");
        view->closeView();
    }
}

TEST_F(RankingMisbehavingServerTest, LongListsShowAtMostTheTopTwentyAndOpeningTwiceShowsThemOnce) {
    auto game = Start();
    // 150 rows are cut to the twenty asked for; 10,000 are more than any true
    // answer can be and are refused whole.
    for (const int rows : {150, 10000}) {
        SCOPED_TRACE(rows);
        AnswerJson(Envelope({{"Ranking", 0}, {"List", Rows(rows)}}));
        CheckRankCtrl* view = OpenRanking(*game);
        ASSERT_TRUE(game->PumpUntil([&] { return game->InFlight() == 0; }));
        // The view is already open, so this fetches the same list a second time. The new rows must
        // take the place of the old: 20 in the end, not 40.
        view->openView();
        ASSERT_TRUE(game->PumpUntil([&] { return game->InFlight() == 0; }));
        if (rows == 150) {
            EXPECT_EQ(view->RowCount(), RankingView::TOP_COUNT);
            EXPECT_TRUE(view->Scrolls());
        } else {
            EXPECT_EQ(view->RowCount(), 0);
            // Nothing of an oversized answer is used, not even its first twenty rows, and the
            // debug label names the size as the reason.
            EXPECT_NE(game->DebugText().find("larger than"), std::string::npos) << game->DebugText();
        }
        view->closeView();
    }
}

TEST_F(RankingMisbehavingServerTest, NoAnswerLeavesTheListEmptyAndALeftSceneDropsTheRequest) {
    auto game = Start();
    Answer([this](httplib::Response& res) {
        // With no time given, the answer is held back while the test goes on, so the request stays
        // in flight.
        server.Hold();
        res.set_content(Envelope({{"Ranking", 0}, {"List", Rows(3)}}).dump(), "application/json");
    });
    CheckRankCtrl* view = OpenRanking(*game);
    game->PumpFor(0.5);
    // Half a second of pumping must yield many frames, which shows that a server that never
    // answers does not stop the game.
    EXPECT_GT(game->frames, 50);
    EXPECT_EQ(view->RowCount(), 0);
    EXPECT_GE(game->InFlight(), 1u);
    EXPECT_NE(game->ScreenTexts().find(RankingView::LOADING_TEXT), std::string::npos);
    // A new level: the "Net" object and what it waited for go with the old scene.
    ASSERT_TRUE(game->Engine().Scenes().LoadSceneNow(GameController::SCENE_NAME));
    game->Frame();
    // The old view went with its scene, and the instance handle now gives null. The pointer taken
    // earlier must not be used from here on.
    EXPECT_EQ(CheckRankCtrl::_instance.Get(), nullptr);
    // Only the new scene's own upload and fetch are left (the fetch hangs too).
    EXPECT_LE(game->InFlight(), 2u);
    // These frames give anything still arriving for the old scene a chance to reach objects that
    // are gone, which would bring the test down.
    game->PumpFor(0.2);
}

TEST_F(RankingMisbehavingServerTest, HostileIdsAndBrokenRowsWriteNothingOutsideThePictureFolderAndLoseNothing) {
    json list = json::array();
    // The list mixes ids that look like paths or file names, some naming the player's real files,
    // with one good picture, one that is no picture and one that is too large.
    const std::vector<std::string> ids = {"../../store.db",  "store.db", "file:///etc/passwd", "12345", "666", "777",
                                          "../settings.json"};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        list.push_back(Row(static_cast<int>(i) + 1, "h" + std::to_string(i), "H" + std::to_string(i), 50, ids[i]));
    }
    json broken = Row(9, "b", "B", 40);
    // Two rows are broken in different ways: one has a User_Info text that is not JSON, the next
    // has a number where the text should be. Of nine rows, seven remain.
    broken["User_Info"] = "{not json";
    list.push_back(broken);
    list.push_back({{"ID", 10}, {"User_Info", 7}});
    AnswerJson(Envelope({{"Ranking", 0}, {"List", list}}));

    // The score gives the store something to lose: if a picture were written over store.db, the
    // 321 read at the end would be gone.
    auto game = Start([](engine::Engine& e) { e.Store().SetInt(SaveKeys::BEST_SCORE, 321); });
    const fs::path data = dir.Path() / "player";
    const std::string settingsBefore = engine::ReadFile(data / "settings.json").value_or("");
    CheckRankCtrl* view = OpenRanking(*game);
    ASSERT_TRUE(game->PumpUntil([&] { return view->RowCount() > 0 && game->InFlight() == 0; }));
    EXPECT_EQ(view->RowCount(), static_cast<int>(ids.size())) << "the broken rows are left out";

    // Every picture asked for went to the graph under its own (encoded) id, and
    // only the one that is a real picture of a sane size was kept.
    std::set<std::string> asked;
    {
        std::lock_guard lock(mutex);
        asked.insert(pictureAsks.begin(), pictureAsks.end());
    }
    EXPECT_TRUE(asked.contains("12345"));
    EXPECT_TRUE(asked.contains("666"));
    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(data / FBUtil::PICTURE_FOLDER)) pictures.push_back(entry.path());
    // Of the seven ids only 12345 leaves a file: 666 cannot be decoded, 777 is too large, and the
    // graph answers 404 to the path-like ones.
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0], FBUtil::Instance(game->Engine()).GetHeadPath("12345"));
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        // The names the game is known to write are listed, so a file that turns up anywhere else
        // in the data folder fails the test, whatever it is called.
        const bool known = entry.path().parent_path() == data / FBUtil::PICTURE_FOLDER ||
                           name == FBUtil::PICTURE_FOLDER || name.starts_with("store.db") || name == "settings.json" ||
                           name.starts_with("events.log") || name.starts_with("device");
        EXPECT_TRUE(known) << entry.path();
    }
    EXPECT_EQ(engine::ReadFile(data / "settings.json").value_or(""), settingsBefore);
    EXPECT_EQ(game->Engine().Store().GetInt(SaveKeys::BEST_SCORE, 0), 321);

    // The cached picture is read back without asking the graph again.
    const std::size_t asksBefore = pictureAsks.size();
    // Opening again fetches the rows anew, and with them come the same picture ids, so 12345 is
    // needed a second time.
    view->openView();
    ASSERT_TRUE(game->PumpUntil([&] { return view->RowCount() > 0 && game->InFlight() == 0; }));
    std::lock_guard lock(mutex);
    // The count starts behind the requests made earlier. Only 12345 is looked at, since the ids
    // that left no file may well be asked for again.
    EXPECT_EQ(std::count(pictureAsks.begin() + static_cast<long>(asksBefore), pictureAsks.end(), "12345"), 0);
}

TEST_F(RankingMisbehavingServerTest, AJsonCallAnswerNestedDeeperThanAnyAnswerIsAMalformedAnswer) {
    auto game = Start();
    struct Case {
        const char* what;
        std::string answer;
        std::string error;  // empty: read
    };
    // The shallow case shows that the call works. The two deep ones must give the same message,
    // whether the whole answer is nested or one field of an otherwise valid answer.
    const std::vector<Case> cases = {
        {"a shallow answer", R"({"selfRank":3,"topN":[]})", ""},
        {"400,000 nested arrays", std::string(400000, '[') + std::string(400000, ']'),
         "malformed answer: the answer is nested deeper than 128 levels"},
        {"a top list nested 400,000 deep",
         R"({"selfRank":3,"topN":)" + std::string(400000, '[') + std::string(400000, ']') + "}",
         "malformed answer: the answer is nested deeper than 128 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::lock_guard lock(mutex);
            callAnswer = c.answer;
        }
        // Exactly one of the two must be filled: the wait ends with either, and the checks below
        // tie the rank to an empty error text.
        std::optional<int> rank;
        std::optional<std::string> error;
        ServiceRequests::RankList(
            game->Engine(), [&](const UpdateRankResultParam& r) { rank = r.selfRank; },
            [&](const std::string& e) { error = e; });
        ASSERT_TRUE(game->PumpUntil([&] { return rank || error; }));
        EXPECT_EQ(error.value_or(""), c.error);
        EXPECT_EQ(rank.has_value(), c.error.empty());
    }
}

TEST_F(RankingMisbehavingServerTest, EveryIdReachesTheGraphAsOnePathSegmentAndItsPictureStaysInTheBoundedFolder) {
    // One-character ids get a drawn avatar and are never asked for, so "." comes as "./.".
    const std::vector<std::string> ids = {"..",     "./.",   "a/b", "../../store.db",
                                          "%2e%2e", "x?y=1", "x#y", "/etc/passwd"};
    {
        // None of these ids is made of digits only, so without this the graph would answer 404 and
        // no file would be written whose place could be checked.
        std::lock_guard lock(mutex);
        servedAnyway.insert(ids.begin(), ids.end());
    }
    // A cache left by earlier runs: 70 pictures of 1 MiB, oldest first, more than the folder may hold.
    const fs::path data = dir.Path() / "player";
    const fs::path folder = data / FBUtil::PICTURE_FOLDER;
    fs::create_directories(folder);
    const auto now = fs::file_time_type::clock::now();
    constexpr int kOld = 70;
    auto old = [&](int i) { return folder / ("old" + std::to_string(i) + PictureFolder::EXTENSION); };
    for (int i = 0; i < kOld; ++i) {
        std::ofstream{old(i)};
        // Resizing gives the empty file its 1 MiB (1u << 20 is 1,048,576 bytes) without the test
        // having to write the content.
        fs::resize_file(old(i), 1u << 20);
        // A higher number means a newer file: old(0) is 71 hours old and old(69) 2 hours, so the
        // order in which they should go is known.
        fs::last_write_time(old(i), now - std::chrono::hours(kOld + 1 - i));
    }
    const fs::path stranger = folder / "notes.txt";  // not a picture: never the cache's to remove
    std::ofstream(stranger) << "mine";
    // Older than every picture, so it would be the first to go if age alone decided.
    fs::last_write_time(stranger, now - std::chrono::hours(1000));

    json list = json::array();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        list.push_back(Row(static_cast<int>(i) + 1, "h" + std::to_string(i), "H" + std::to_string(i), 50, ids[i]));
    }
    AnswerJson(Envelope({{"Ranking", 0}, {"List", list}}));
    // The folder is filled and the answer set before the game starts, so the game finds a cache
    // that is already over its bound.
    auto game = Start();
    CheckRankCtrl* view = OpenRanking(*game);
    ASSERT_TRUE(game->PumpUntil([&] { return view->RowCount() > 0 && game->InFlight() == 0; }));
    EXPECT_EQ(view->RowCount(), static_cast<int>(ids.size()));

    {
        std::lock_guard lock(mutex);
        const std::set<std::string> asked(pictureAsks.begin(), pictureAsks.end());
        // The ids arrive whole, so they were encoded on the way: a bare "?" or "#" would have cut
        // "x?y=1" or "x#y" short, and a bare "%2e%2e" would have been decoded to "..".
        for (const auto& id : ids) EXPECT_TRUE(asked.contains(id)) << "the graph was asked for '" << id << "'";
    }
    FBUtil& util = FBUtil::Instance(game->Engine());
    for (const auto& id : ids) {
        EXPECT_TRUE(fs::is_regular_file(util.GetHeadPath(id))) << id;
        // The parent has to be the folder itself, so an id with slashes in it such as "a/b" must
        // not make a subfolder either.
        EXPECT_EQ(util.GetHeadPath(id).parent_path(), folder) << id;
    }
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        const bool known = entry.path().parent_path() == folder || name == FBUtil::PICTURE_FOLDER ||
                           name.starts_with("store.db") || name == "settings.json" || name.starts_with("events.log") ||
                           name.starts_with("device") || name == "lock";
        EXPECT_TRUE(known) << entry.path();
    }

    // The least recently used went first, until the folder held no more than its bound.
    std::uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The text file is left out of the sum, as the bound covers pictures only.
        if (entry.path().extension() == PictureFolder::EXTENSION) total += entry.file_size();
    }
    EXPECT_LE(total, PictureFolder::BYTES_MAX);
    // Files go whole, 1 MiB at a time, so the total may end a little under the target; 2 MiB of
    // slack allows for that and still catches a trim that clears far too much.
    EXPECT_GT(total, PictureFolder::BYTES_AFTER_TRIM - (2u << 20)) << "no more went than needed";
    // The two ends of the age order are checked: the oldest picture has gone, and the newest of
    // the old ones is still there.
    EXPECT_FALSE(fs::exists(old(0)));
    EXPECT_TRUE(fs::exists(old(kOld - 1)));
    EXPECT_TRUE(fs::exists(stranger));
    for (const auto& id : ids) EXPECT_TRUE(fs::exists(util.GetHeadPath(id))) << "the new ones are kept: " << id;
}

TEST(PictureFolderTest, AUsedPictureCountsAsNewAndOnlyPicturesAreTrimmed) {
    ScratchDir dir;
    const fs::path folder = dir.Path() / "pictures";
    // The folder does not exist yet, and Ready has to make it before the files below can be
    // written.
    ASSERT_TRUE(PictureFolder::Ready(folder));
    const auto now = fs::file_time_type::clock::now();
    auto picture = [&](const char* name, int hoursAgo) {
        const fs::path file = folder / (std::string(name) + PictureFolder::EXTENSION);
        std::ofstream(file) << std::string(100, 'p');
        // Set after the stream has closed at the end of the line above, since writing the content
        // would bring the time back to now.
        fs::last_write_time(file, now - std::chrono::hours(hoursAgo));
        return file;
    };
    const fs::path oldest = picture("a", 5), older = picture("b", 4), newer = picture("c", 3), kept = picture("d", 9);
    PictureFolder::Touch(oldest);
    // Four files of 100 bytes make 400, and the limit is 250. The one passed as kept is passed
    // over although it is the oldest, and the touched one now counts as the newest. So "b" goes
    // first, leaving 300, then "c", leaving 200, which is under the limit.
    EXPECT_EQ(PictureFolder::Trim(folder, 250, kept), 200u) << "what is left is told";
    EXPECT_TRUE(fs::exists(oldest)) << "used just now";
    EXPECT_FALSE(fs::exists(older));
    EXPECT_FALSE(fs::exists(newer));
    EXPECT_TRUE(fs::exists(kept)) << "the one just written stays whatever its time";

    fs::create_directories(dir.Path() / "elsewhere");
    // The link leads to a real folder that exists, so being a link is the only reason Ready can
    // have to refuse it.
    fs::create_directory_symlink(dir.Path() / "elsewhere", dir.Path() / "linked");
    EXPECT_FALSE(PictureFolder::Ready(dir.Path() / "linked"))
        << "a link would carry the pictures out of the data folder";
}

}  // namespace
}  // namespace game::test
