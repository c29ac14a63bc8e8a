/*
 * Checks a player record that is made from stored values and kept as one JSON text in a key-value
 * store. The fixture lends every GameData the same in-memory store, so building a second one
 * stands for the next start of the game. Changes go in through SaveData or a fake social account,
 * and the tests then compare the record in memory, the stored text and often a later GameData.
 * Stored text that can't be read is copied to a backup key while a new record takes its place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "engine/storage/MemoryStore.h"
#include "game/data/BasePlayerData.h"
#include "game/data/GameData.h"
#include "game/data/SaveKeys.h"
#include "game/data/SerializationHelper.h"
#include "game/data/SocialAccount.h"
#include "tests/game/data/DataTestSupport.h"

namespace game {
namespace {

class PlayerRecordTest : public ::testing::Test {
protected:
    // The draw ignores its upper bound and returns the lower one plus a running count, so results
    // are predictable yet differ: the first name is Player_100000, the next Player_100001. The
    // store and callbacks refer to the fixture, which outlives each GameData.
    GameData::Services Services() {
        return {&store, [this] { return deviceId; }, [this](int a, int) { return a + (draws++); }};
    }

    engine::MemoryStore store;
    std::string deviceId = "a1b2c3";
    int draws = 0;
};

TEST_F(PlayerRecordTest, ANewRecordHasTheExactJsonForm) {
    store.SetInt(SaveKeys::BEST_SCORE, 120);
    store.SetInt(SaveKeys::COIN_NUM, 35);
    GameData data(Services());
    // The whole text is compared, so the order of the members counts as well as their values.
    // Score and money come from the two values stored above.
    EXPECT_EQ(data.PlayerData().ToString(),
              R"({"uId":"a1b2c33","score":120,"name":"Player_100000","icon":"icon","rank":0,"money":35,)"
              R"("moneyUnit":0,"fbId":"","fbName":"","stageScores":{}})");
    // Held in memory only until the first change.
    EXPECT_FALSE(store.HasKey(SaveKeys::LOCAL_DATA));
}

TEST_F(PlayerRecordTest, StageScoresKeepTheirOrderInTheJson) {
    BasePlayerData record;
    record.stageScores["9"] = 1;
    record.stageScores["2"] = 30;
    // "9" was put in before "2" and must stay first; a container that sorts its keys would turn
    // them round.
    EXPECT_NE(SerializationHelper::ToJson(record).find(R"("stageScores":{"9":1,"2":30})"), std::string::npos);
    auto back = SerializationHelper::FromJson<BasePlayerData>(SerializationHelper::ToJson(record));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);
}

TEST_F(PlayerRecordTest, WithoutSavingEveryStartMakesANewNameForTheSameDevice) {
    GameData first(Services());
    // The first holder saved nothing, so this one finds no record and draws again from the shared
    // counter.
    GameData second(Services());
    EXPECT_NE(first.PlayerData().name, second.PlayerData().name);
    EXPECT_EQ(first.PlayerData().uId, second.PlayerData().uId);
    EXPECT_TRUE(std::regex_match(first.PlayerData().name, std::regex("Player_[1-9][0-9]{5}")));
}

TEST_F(PlayerRecordTest, TheRecordKeepsScoreAndCoinsOfTheMomentItWasMade) {
    store.SetInt(SaveKeys::BEST_SCORE, 10);
    GameData data(Services());
    EXPECT_EQ(data.PlayerData().score, 10);
    store.SetInt(SaveKeys::BEST_SCORE, 99);
    store.SetInt(SaveKeys::COIN_NUM, 500);
    EXPECT_EQ(data.PlayerData().score, 10);
    // No coins were stored when the record was made, so it stays at 0 despite the 500 stored
    // since.
    EXPECT_EQ(data.PlayerData().money, 0);
}

TEST_F(PlayerRecordTest, SaveDataStoresTheWholeRecordAndTheNextStartLoadsIt) {
    GameData data(Services());
    const std::string name = data.PlayerData().name;
    // Changing one member writes the full record, including the drawn name; without that the next
    // start would draw another name.
    EXPECT_TRUE(data.SaveData("fbId", "10223"));
    EXPECT_EQ(data.PlayerData().fbId, "10223");

    auto stored = nlohmann::json::parse(store.GetString(SaveKeys::LOCAL_DATA));
    EXPECT_EQ(stored["fbId"], "10223");
    EXPECT_EQ(stored["name"], name);

    GameData later(Services());
    EXPECT_EQ(later.PlayerData().fbId, "10223");
    EXPECT_EQ(later.PlayerData().name, name);
}

// The unknown member goes into the text written by that one call, not into the record. The next
// save writes from the record again, so "colour" disappears.
TEST_F(PlayerRecordTest, AnUnknownMemberIsStoredOnceButNotKept) {
    GameData data(Services());
    EXPECT_TRUE(data.SaveData("colour", "red"));
    EXPECT_NE(store.GetString(SaveKeys::LOCAL_DATA).find(R"("colour":"red")"), std::string::npos);
    EXPECT_TRUE(data.SaveData("rank", 4));
    EXPECT_EQ(store.GetString(SaveKeys::LOCAL_DATA).find("colour"), std::string::npos);
    EXPECT_EQ(data.PlayerData().rank, 4);
}

TEST_F(PlayerRecordTest, AValueOfTheWrongTypeChangesNothing) {
    GameData data(Services());
    // Puts a valid text in the store first, so that the comparison below can show the failed save
    // left it untouched.
    data.SaveData("score", 5);
    const std::string before = store.GetString(SaveKeys::LOCAL_DATA);
    save_test::LogCapture log;
    EXPECT_FALSE(data.SaveData("score", "lots"));
    EXPECT_EQ(data.PlayerData().score, 5);
    EXPECT_EQ(store.GetString(SaveKeys::LOCAL_DATA), before);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "score"));
}

TEST_F(PlayerRecordTest, StoredMembersMayComeInAnyOrderAndSomeMayBeMissing) {
    store.SetString(SaveKeys::LOCAL_DATA, R"({"money":7,"uId":"x3","stageScores":{"1":4},"name":"Player_5"})");
    GameData data(Services());
    EXPECT_EQ(data.PlayerData().uId, "x3");
    EXPECT_EQ(data.PlayerData().money, 7);
    EXPECT_EQ(data.PlayerData().stageScores.at("1"), 4);
    // A member missing from stored text stays empty; it doesn't get the "icon" value that a new
    // record starts with.
    EXPECT_EQ(data.PlayerData().icon, "");
}

class UnreadableRecord : public PlayerRecordTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableRecord, IsKeptAsideAndANewRecordStarts) {
    store.SetString(SaveKeys::LOCAL_DATA, GetParam());
    save_test::LogCapture log;
    GameData data(Services());

    // Nothing is taken over from the bad text, not even a uId that could be read, such as "x3" in
    // the cut-off case.
    EXPECT_EQ(data.PlayerData().uId, "a1b2c33");
    EXPECT_EQ(data.PlayerData().icon, "icon");
    EXPECT_EQ(store.GetString(SaveKeys::LOCAL_DATA_BACKUP), GetParam());
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "LOCAL_DATA"));

    // The first change replaces it; the copy stays.
    data.SaveData("rank", 1);
    EXPECT_TRUE(SerializationHelper::FromJson<BasePlayerData>(store.GetString(SaveKeys::LOCAL_DATA)));
    EXPECT_EQ(store.GetString(SaveKeys::LOCAL_DATA_BACKUP), GetParam());
}

// Nested far deeper than any record (copying it would overflow the stack).
const std::string kDeepRecord =
    R"({"uId":"x3","stageScores":)" + std::string(400000, '[') + std::string(400000, ']') + "}";

// The cases are text cut short, no JSON at all, an array instead of an object, a word for a
// number, a number beyond 32 bits, a list for the stage scores, and extreme nesting. Each
// parameter is only a pointer, so the deep text must live at namespace scope.
INSTANTIATE_TEST_SUITE_P(GameData, UnreadableRecord,
                         ::testing::Values(R"({"uId":"x3","score":)", "not json at all", "[1,2,3]",
                                           R"({"score":"high"})", R"({"score":1e12})", R"({"stageScores":[1]})",
                                           kDeepRecord.c_str()));

// Stores the name callback instead of calling it, so a test decides when the name arrives, or
// whether the holder is still there by then.
class FakeSocial : public SocialAccount {
public:
    std::optional<std::string> SignedInUserId() const override { return userId; }
    void GetUserName(const std::string& id, std::function<void(const std::string&)> onName) override {
        askedFor = id;
        pending = std::move(onName);
    }
    std::optional<std::string> userId;
    std::string askedFor;
    std::function<void(const std::string&)> pending;
};

TEST_F(PlayerRecordTest, ASocialSignInReachesTheRecordAndTheNextStart) {
    auto social = std::make_shared<FakeSocial>();
    social->userId = "778899";
    GameData data(Services());
    data.SetSocialAccount(social);

    data.SetFbAccount();
    EXPECT_EQ(data.PlayerData().fbId, "778899");
    EXPECT_EQ(social->askedFor, "778899");
    // The id is recorded at once, but the name stays empty until the callback runs. Each of the
    // two steps must be saved, as the later start shows.
    EXPECT_EQ(data.PlayerData().fbName, "");
    social->pending("Ana Lima");
    EXPECT_EQ(data.PlayerData().fbName, "Ana Lima");

    GameData later(Services());
    EXPECT_EQ(later.PlayerData().fbId, "778899");
    EXPECT_EQ(later.PlayerData().fbName, "Ana Lima");
}

// userId is left unset, so nothing may be written and no name may be asked for.
TEST_F(PlayerRecordTest, NoSignedInUserLeavesTheRecordAlone) {
    auto social = std::make_shared<FakeSocial>();
    GameData data(Services());
    data.SetSocialAccount(social);
    data.SetFbAccount();
    EXPECT_FALSE(store.HasKey(SaveKeys::LOCAL_DATA));
    EXPECT_FALSE(social->pending);
}

TEST_F(PlayerRecordTest, ANameArrivingAfterTheHolderIsGoneIsDropped) {
    auto social = std::make_shared<FakeSocial>();
    social->userId = "1";
    {
        // The inner scope destroys the holder while the account still keeps its callback. The
        // store belongs to the fixture and lives on, so a late write would show up in it.
        GameData data(Services());
        data.SetSocialAccount(social);
        data.SetFbAccount();
    }
    social->pending("late");  // must not touch the gone holder
    EXPECT_EQ(store.GetString(SaveKeys::LOCAL_DATA).find("late"), std::string::npos);
}

TEST(SerializationHelper, EmptyAndAbsentTexts) {
    const BasePlayerData* none = nullptr;
    // A null pointer gives an empty text, and an empty text gives no record, so neither end needs
    // a check by the caller.
    EXPECT_EQ(SerializationHelper::ToJson(none), "");
    EXPECT_FALSE(SerializationHelper::FromJson<BasePlayerData>(""));
    std::string error;
    EXPECT_FALSE(SerializationHelper::FromJson<BasePlayerData>("{", &error));
    EXPECT_FALSE(error.empty());
}

TEST(SerializationHelper, TextsStayUtf8AndBadBytesDoNotThrow) {
    BasePlayerData record;
    record.fbName = "李雷";
    EXPECT_NE(SerializationHelper::ToJson(record).find("\"fbName\":\"李雷\""), std::string::npos);
    // The byte 0xff can't occur in UTF-8. Names come from outside the game, so such a text must
    // not make saving throw.
    record.fbName = std::string("bad\xff");
    EXPECT_NO_THROW(SerializationHelper::ToJson(record));
}

}  // namespace
}  // namespace game
