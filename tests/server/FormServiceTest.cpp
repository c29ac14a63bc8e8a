// The form service through real HTTP, on both stores.
#include <gtest/gtest.h>

#include <functional>

#include "ServerFixture.h"

namespace server_test {
namespace {

class FormServiceTest : public ServerFixture {};

TEST_P(FormServiceTest, UploadThenGetReturnsThePlayerWithItsRankAndValues) {
    Reply upload = Client().Upload("alice", {{1, 120}, {2, 3}, {3, 40}});
    ASSERT_EQ(upload.status, 200) << upload.body;
    EXPECT_EQ(upload.body["code"], 200);
    EXPECT_EQ(upload.body["data"]["data"], true);

    Reply get = Client().Get("alice", {{1, 1}, {2, 1}, {3, 1}});
    ASSERT_EQ(get.status, 200) << get.body;
    EXPECT_EQ(get.body["code"], 200);
    EXPECT_EQ(RankingOf(get), 1);
    ASSERT_EQ(ListOf(get).size(), 1u);
    json row = ListOf(get)[0];
    EXPECT_TRUE(row["ID"].is_string());
    EXPECT_FALSE(row["ID"].get<std::string>().empty());
    EXPECT_EQ(row["Auth"], "alice");
    EXPECT_EQ(row["User_Info"], Record("alice"));
    EXPECT_EQ(row["Level"], 1);
    EXPECT_EQ(row["Key_Int_1"], 120);
    EXPECT_EQ(row["Key_Int_2"], 3);
    EXPECT_EQ(row["Key_Int_3"], 40);
    EXPECT_FALSE(row.contains("Key_Int_4"));
}

TEST_P(FormServiceTest, AnUploadKeepsTheBestOfEachKeyItCarriesAndLeavesTheOthers) {
    // Level 12 ranks key 2 lower first.
    ASSERT_EQ(Client().Upload("bob", {{1, 100}, {2, 5}}, 12, {{2, 2}}).status, 200);
    std::string id = ListOf(Client().Get("bob", {{1, 1}}, 20, "12"))[0]["ID"];
    ASSERT_EQ(Client().Upload("bob", {{1, 80}, {2, 3}}, 12, {{2, 2}}, "Renamed").status, 200);
    ASSERT_EQ(Client().Upload("bob", {{4, -7}}, 12, {}, "Renamed").status, 200);

    json row = ListOf(Client().Get("bob", {{1, 1}}, 20, "12"))[0];
    EXPECT_EQ(row["ID"], id);
    EXPECT_EQ(row["Key_Int_1"], 100);  // 80 is worse: kept
    EXPECT_EQ(row["Key_Int_2"], 3);    // lower is better for key 2: taken
    EXPECT_EQ(row["Key_Int_3"], 0);    // never sent
    EXPECT_EQ(row["Key_Int_4"], -7);
    EXPECT_EQ(row["User_Info"], Record("bob", "Renamed"));
}

TEST_P(FormServiceTest, TiesBreakOnTheLaterKeysThenOnTheRowId) {
    // The same players on three levels whose boards rank the keys differently (TestBoards.h):
    // level 1 both higher, level 12 key 2 lower, level 13 key 1 lower.
    for (const auto& [level, types] :
         std::vector<std::pair<int, std::map<int, int>>>{{1, {}}, {12, {{2, 2}}}, {13, {{1, 2}}}}) {
        ASSERT_EQ(Client().Upload("p1", {{1, 50}, {2, 1}}, level, types).status, 200);
        ASSERT_EQ(Client().Upload("p2", {{1, 50}, {2, 9}}, level, types).status, 200);
        ASSERT_EQ(Client().Upload("p3", {{1, 70}}, level, types).status, 200);
        ASSERT_EQ(Client().Upload("p4", {{1, 50}, {2, 9}}, level, types).status, 200);
        ASSERT_EQ(Client().Upload("p5", {{2, 100}}, level, types).status, 200);
        ASSERT_EQ(Client().Upload("p6", {{1, 50}}, level, types).status, 200);
    }

    using Order = std::vector<std::string>;
    EXPECT_EQ(AuthsOf(Client().Get("p4", {{1, 1}, {2, 1}})), (Order{"p3", "p2", "p4", "p1", "p6"}));
    EXPECT_EQ(AuthsOf(Client().Get("p4", {{1, 1}, {2, 2}}, 20, "12")), (Order{"p3", "p1", "p2", "p4", "p6"}));
    EXPECT_EQ(AuthsOf(Client().Get("p4", {{1, 2}}, 20, "13")), (Order{"p1", "p2", "p4", "p6", "p3"}));
    EXPECT_EQ(AuthsOf(Client().Get("p4", {{2, 1}})), (Order{"p5", "p2", "p4", "p1"}));

    EXPECT_EQ(RankingOf(Client().Get("p4", {{1, 1}, {2, 1}})), 3);
    EXPECT_EQ(RankingOf(Client().Get("p6", {{1, 1}, {2, 1}})), 5);
    EXPECT_EQ(RankingOf(Client().Get("p1", {{1, 1}, {2, 2}}, 20, "12")), 2);
    EXPECT_EQ(RankingOf(Client().Get("p3", {{1, 2}}, 20, "13")), 5);
    EXPECT_EQ(RankingOf(Client().Get("p3", {{2, 1}})), 0);  // no value for the ordering key
}

TEST_P(FormServiceTest, RankingIsTheCallersPlaceInTheWholePartition) {
    for (int level : {1, 13}) {
        const std::map<int, int> types = level == 13 ? std::map<int, int>{{1, 2}} : std::map<int, int>{};
        for (int i = 1; i <= 25; ++i) {
            ASSERT_EQ(Client().Upload("r" + std::to_string(i), {{1, i * 10}}, level, types).status, 200);
        }
        ASSERT_EQ(Client().Upload("me", {{1, 15}}, level, types).status, 200);
        ASSERT_EQ(Client().Upload("low", {{1, -5}}, level, types).status, 200);
    }
    ASSERT_EQ(Client().Upload("elsewhere", {{1, 1000}}, 2).status, 200);

    Reply top = Client().Get("me", {{1, 1}}, 5);
    EXPECT_EQ(RankingOf(top), 25);
    EXPECT_EQ(AuthsOf(top), (std::vector<std::string>{"r25", "r24", "r23", "r22", "r21"}));
    EXPECT_EQ(RankingOf(Client().Get("low", {{1, 1}})), 27);
    EXPECT_EQ(RankingOf(Client().Get("low", {{1, 2}}, 20, "13")), 1);
    EXPECT_EQ(RankingOf(Client().Get("nobody", {{1, 1}})), 0);
    EXPECT_EQ(RankingOf(Client().Get("elsewhere", {{1, 1}})), 0);
    EXPECT_EQ(RankingOf(Client().Get("elsewhere", {{1, 1}}, 20, "2")), 1);
    EXPECT_EQ(AuthsOf(Client().Get("me", {{1, 1}}, 20, "2")), (std::vector<std::string>{"elsewhere"}));
    EXPECT_EQ(AuthsOf(Client().Get("me", {{1, 1}}, 1, "")), (std::vector<std::string>{"r25"}));  // empty: level 1
}

// A field list signed as the game signs it; `tamper` runs on the signed fields.
std::string SignedBody(Fields fields, const std::string& auth, const std::string& info,
                       const std::function<void(Fields&)>& tamper = {}, std::int64_t timestamp = DistinctNowMs(),
                       const std::string& salt = SALT) {
    Fields signedFields = SignedFields("harrowend", "post", std::move(fields), auth, info, timestamp, salt);
    if (tamper) tamper(signedFields);
    return FormBody(signedFields);
}

Fields Upload(const std::string& value = "999", const std::string& type = "1",
              const std::string& userInfo = Record("mallory")) {
    return {{"levels", "1"}, {"userInfo", userInfo}, {"keyInt1", value}, {"keyIntType1", type}};
}

void SetField(Fields& fields, const std::string& name, const std::string& value) {
    for (auto& [n, v] : fields) {
        if (n == name) v = value;
    }
}

struct RefusalCase {
    const char* what;
    std::function<std::string()> body;
    int status;
};

TEST_P(FormServiceTest, EveryRefusalGivesItsCodeAndWritesNothing) {
    const std::string mallory = Record("mallory");
    const std::int64_t minute = 60 * 1000;
    std::string longName(65, 'n');
    json manyStages = json::object();
    for (int i = 0; i < 65; ++i) manyStages["s" + std::to_string(i)] = i;
    std::vector<RefusalCase> cases = {
        {"bad hmac",
         [&] { return SignedBody(Upload(), "mallory", mallory, [](Fields& f) { f.back().second[0] ^= 1; }); }, 401},
        {"no hmac", [&] { return SignedBody(Upload(), "mallory", mallory, [](Fields& f) { f.pop_back(); }); }, 401},
        {"value changed after signing",
         [&] { return SignedBody(Upload(), "mallory", mallory, [](Fields& f) { SetField(f, "keyInt1", "1000"); }); },
         401},
        {"bad sign",
         [&] {
             return SignedBody(Upload(), "mallory", mallory,
                               [](Fields& f) { SetField(f, "sign", std::string(32, 'a')); });
         },
         401},
        {"wrong salt", [&] { return SignedBody(Upload(), "mallory", mallory, {}, NowMs(), "not-the-salt"); }, 401},
        {"stale timestamp", [&] { return SignedBody(Upload(), "mallory", mallory, {}, NowMs() - 5 * minute - 2000); },
         401},
        {"future timestamp", [&] { return SignedBody(Upload(), "mallory", mallory, {}, NowMs() + 5 * minute + 2000); },
         401},
        {"decimal value", [&] { return SignedBody(Upload("1.5"), "mallory", mallory); }, 400},
        {"exponent", [&] { return SignedBody(Upload("1e3"), "mallory", mallory); }, 400},
        {"NaN", [&] { return SignedBody(Upload("NaN"), "mallory", mallory); }, 400},
        {"infinity", [&] { return SignedBody(Upload("inf"), "mallory", mallory); }, 400},
        {"above 32 bits", [&] { return SignedBody(Upload("2147483648"), "mallory", mallory); }, 400},
        {"below 32 bits", [&] { return SignedBody(Upload("-2147483649"), "mallory", mallory); }, 400},
        {"plus sign", [&] { return SignedBody(Upload("+3"), "mallory", mallory); }, 400},
        {"empty value", [&] { return SignedBody(Upload(""), "mallory", mallory); }, 400},
        {"sort type 3", [&] { return SignedBody(Upload("5", "3"), "mallory", mallory); }, 400},
        {"key 9",
         [&] {
             return SignedBody({{"levels", "1"}, {"userInfo", mallory}, {"keyInt9", "1"}, {"keyIntType9", "1"}},
                               "mallory", mallory);
         },
         400},
        {"key without type",
         [&] {
             return SignedBody({{"levels", "1"}, {"userInfo", mallory}, {"keyInt1", "1"}}, "mallory", mallory);
         },
         400},
        {"level 0",
         [&] {
             Fields f = Upload();
             SetField(f, "levels", "0");
             return SignedBody(f, "mallory", mallory);
         },
         400},
        {"record not JSON", [&] { return SignedBody(Upload("5", "1", "{not json"), "mallory", mallory); }, 400},
        {"record not an object", [&] { return SignedBody(Upload("5", "1", "[]"), "mallory", mallory); }, 400},
        {"record of someone else", [&] { return SignedBody(Upload("5", "1", Record("alice")), "mallory", mallory); },
         400},
        {"info of someone else", [&] { return SignedBody(Upload(), "mallory", Record("alice")); }, 400},
        {"fractional score",
         [&] { return SignedBody(Upload("5", "1", R"({"uId":"mallory","score":1.5})"), "mallory", mallory); }, 400},
        {"name too long", [&] { return SignedBody(Upload("5", "1", Record("mallory", longName)), "mallory", mallory); },
         400},
        {"too many stages",
         [&] {
             return SignedBody(Upload("5", "1", json{{"uId", "mallory"}, {"stageScores", manyStages}}.dump()),
                               "mallory", mallory);
         },
         400},
        {"record not UTF-8",
         [&] {
             return SignedBody(Upload("5", "1", "{\"uId\":\"mallory\",\"name\":\"\xC3\x28\"}"), "mallory", mallory);
         },
         400},
        {"field not UTF-8",
         [&] {
             return SignedBody({{"levels", "1"}, {"userInfo", mallory}, {"note", "\xED\xA0\x80"}}, "mallory", mallory);
         },
         400},
        {"repeated field", [&] { return SignedBody(Upload(), "mallory", mallory) + "&keyInt1=5"; }, 400},
        {"broken escape", [&] { return SignedBody(Upload(), "mallory", mallory) + "&x=%G1"; }, 400},
        {"oversized body", [&] { return SignedBody(Upload(), "mallory", mallory) + "&pad=" + std::string(16384, 'a'); },
         413},
    };
    for (const RefusalCase& c : cases) {
        Reply reply = Client().PostBody("/v1/harrowend/post", c.body());
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body;
        ASSERT_TRUE(reply.body.is_object()) << c.what;
        EXPECT_EQ(reply.body["code"], c.status) << c.what;
        EXPECT_FALSE(reply.body["msg"].get<std::string>().empty()) << c.what;
        EXPECT_EQ(reply.body["data"]["success"], false) << c.what;
        EXPECT_TRUE(ListOf(Client().Get("mallory", {{1, 1}})).empty()) << c.what << " wrote a row";
    }
}

TEST_P(FormServiceTest, AReplayedRequestIsRefusedAndChangesNothing) {
    std::string first =
        SignedBody(Upload("10", "1", Record("mallory", "First")), "mallory", Record("mallory", "First"));
    ASSERT_EQ(Client().PostBody("/v1/harrowend/post", first).status, 200);
    ASSERT_EQ(Client().Upload("mallory", {{1, 20}}, 1, {}, "Second").status, 200);

    Reply replay = Client().PostBody("/v1/harrowend/post", first);
    EXPECT_EQ(replay.status, 409);
    EXPECT_EQ(replay.body["code"], 409);
    EXPECT_EQ(ListOf(Client().Get("mallory", {{1, 1}}))[0]["User_Info"], Record("mallory", "Second"));
}

// Pads a valid signed upload with ignored fields to exactly `size` bytes, within the field count.
std::string UploadOfSize(std::size_t size) {
    std::string record = Record("padded");
    // Pads of 256 spaces (768 bytes encoded; the first may be a space shorter), then a tail whose
    // 'a's add one byte each and spaces three.
    auto body = [&](int full, bool shortFirst, std::size_t last) {
        Fields fields = Upload("5", "1", record);
        for (int i = 0; i < full; ++i) {
            fields.push_back({"pad" + std::to_string(i), std::string(i == 0 && shortFirst ? 255 : 256, ' ')});
        }
        fields.push_back({"tail", std::string(last % 3, 'a') + std::string(last / 3, ' ')});
        return SignedBody(fields, "padded", record);
    };
    for (int full = 0; full <= 20; ++full) {
        for (bool shortFirst : {false, true}) {
            std::size_t length = body(full, shortFirst, 0).size();
            if (length <= size && size - length <= 765) return body(full, shortFirst, size - length);
        }
    }
    return {};
}

TEST_P(FormServiceTest, LimitsHoldToTheByte) {
    std::string atLimit = UploadOfSize(16384);
    ASSERT_EQ(atLimit.size(), 16384u);
    EXPECT_EQ(Client().PostBody("/v1/harrowend/post", atLimit).status, 200);
    std::string overLimit = UploadOfSize(16385);
    ASSERT_EQ(overLimit.size(), 16385u);
    EXPECT_EQ(Client().PostBody("/v1/harrowend/post", overLimit).status, 413);

    struct Bound {
        const char* what;
        Fields (*make)(std::size_t extra);
        std::string auth;
    };
    auto recordOf = [](std::size_t size) {
        std::string base = Record("big");
        std::string pad(size - base.size() - std::string(",\"pad\":\"\"").size(), 'x');
        return base.substr(0, base.size() - 1) + ",\"pad\":\"" + pad + "\"}";
    };
    EXPECT_EQ(recordOf(4096).size(), 4096u);
    EXPECT_EQ(Client()
                  .PostBody("/v1/harrowend/post", SignedBody(Upload("1", "1", recordOf(4096)), "big", Record("big")))
                  .status,
              200);
    EXPECT_EQ(Client()
                  .PostBody("/v1/harrowend/post", SignedBody(Upload("1", "1", recordOf(4097)), "big", Record("big")))
                  .status,
              400);

    std::string auth128(128, 'u'), auth129(129, 'u');
    EXPECT_EQ(Client().Upload(auth128, {{1, 1}}).status, 200);
    EXPECT_EQ(Client().Upload(auth129, {{1, 1}}).status, 400);

    Fields note256 = Upload("1", "1", Record("noted"));
    note256.push_back({"note", std::string(256, 'n')});
    EXPECT_EQ(Client().PostBody("/v1/harrowend/post", SignedBody(note256, "noted", Record("noted"))).status, 200);
    note256.back().second += 'n';
    EXPECT_EQ(Client().PostBody("/v1/harrowend/post", SignedBody(note256, "noted", Record("noted"))).status, 400);

    // 34 fields in all: the seven signing fields, four of the upload, and 23 more.
    Fields many = Upload("1", "1", Record("many"));
    for (int i = 0; i < 23; ++i) many.push_back({"f" + std::to_string(i), "1"});
    EXPECT_EQ(Client().PostBody("/v1/harrowend/post", SignedBody(many, "many", Record("many"))).status, 200);
    many.push_back({"f23", "1"});
    EXPECT_EQ(Client().PostBody("/v1/harrowend/post", SignedBody(many, "many", Record("many"))).status, 400);

    EXPECT_EQ(Client().Get("many", {{8, 1}}).status, 200);
    EXPECT_EQ(Client().Get("many", {{9, 1}}).status, 400);
    EXPECT_EQ(ListOf(Client().Get("many", {{1, 1}}, 101)).size(), 5u);  // 101 is capped, not refused
    EXPECT_EQ(Client().Get("many", {{1, 1}}, 0).status, 400);
    EXPECT_EQ(Client().Get("many", {}).status, 400);
}

TEST_P(FormServiceTest, UnknownPathsAnswer404WithAnEnvelope) {
    for (const char* path : {"/v1/harrowend/delete", "/v1/bad%20name/get", "/v1/harrowend", "/v2/harrowend/get"}) {
        Reply reply = Client().PostBody(path, "a=1");
        EXPECT_EQ(reply.status, 404) << path;
        EXPECT_EQ(reply.body["code"], 404) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, FormServiceTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace server_test
