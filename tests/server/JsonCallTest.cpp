// The JSON call "UpdateRank" through real HTTP, in both charsets, on both stores.
#include <gtest/gtest.h>
#include <iconv.h>

#include "ServerFixture.h"

namespace server_test {
namespace {

class JsonCallTest : public ServerFixture {};

std::string CallBody(const std::string& record, const std::string& rankName = "stack") {
    return R"({"method":"UpdateRank","params":{"rankName":")" + rankName + R"(","info":)" + record + "}}";
}

std::string ToGb2312(const std::string& utf8) {
    iconv_t converter = iconv_open("GB2312", "UTF-8");
    std::string out(utf8.size() * 2 + 8, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size(), outLeft = out.size();
    char* outPtr = out.data();
    std::size_t rc = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    if (rc == static_cast<std::size_t>(-1)) throw std::runtime_error("not representable in GB2312");
    out.resize(out.size() - outLeft);
    return out;
}

const std::string UTF8_JSON = "application/json; charset=utf-8";
const std::string GB2312_TEXT = "content/text;charset=gb2312";

TEST_P(JsonCallTest, ChineseNamesRoundTripInUtf8AndGb2312) {
    Reply utf8 = Client().JsonCall(CallBody(Record("u1", "玩家小明", 30)), UTF8_JSON);
    ASSERT_EQ(utf8.status, 200) << utf8.body;
    EXPECT_EQ(utf8.body["selfRank"], 1);

    std::string gbBody = ToGb2312(CallBody(Record("u2", "张三", 50)));
    ASSERT_EQ(gbBody.find("张三"), std::string::npos);  // really another encoding on the wire
    Reply gb = Client().JsonCall(gbBody, GB2312_TEXT);
    ASSERT_EQ(gb.status, 200) << gb.body;
    EXPECT_EQ(gb.body["selfRank"], 1);
    ASSERT_EQ(gb.body["topN"].size(), 2u);
    EXPECT_EQ(gb.body["topN"][0]["name"], "张三");
    EXPECT_EQ(gb.body["topN"][1]["name"], "玩家小明");
    EXPECT_EQ(gb.body["topN"][0], json::parse(Record("u2", "张三", 50)));
}

TEST_P(JsonCallTest, SelfRankFollowsTheBestScoreAndTopNHoldsTwenty) {
    for (int i = 1; i <= 22; ++i) {
        ASSERT_EQ(Client().JsonCall(CallBody(Record("p" + std::to_string(i), "P", i * 10)), UTF8_JSON).status, 200);
    }
    Reply me = Client().JsonCall(CallBody(Record("me", "Me", 105)), UTF8_JSON);
    EXPECT_EQ(me.body["selfRank"], 13);  // 110..220 are ahead
    ASSERT_EQ(me.body["topN"].size(), 20u);
    EXPECT_EQ(me.body["topN"][0]["uId"], "p22");
    Reply lower = Client().JsonCall(CallBody(Record("me", "Me again", 5)), UTF8_JSON);
    EXPECT_EQ(lower.body["selfRank"], 13);  // a worse score later does not move him down
    Reply tied = Client().JsonCall(CallBody(Record("late", "Late", 110)), UTF8_JSON);
    EXPECT_EQ(tied.body["selfRank"], 13);  // p11 reached 110 first
    Reply otherBoard = Client().JsonCall(CallBody(Record("me", "Me", 1), "other"), UTF8_JSON);
    EXPECT_EQ(otherBoard.body["selfRank"], 1);
    EXPECT_EQ(otherBoard.body["topN"].size(), 1u);
}

TEST_P(JsonCallTest, EveryRefusalGivesItsCodeAndWritesNothing) {
    std::string good = CallBody(Record("mallory", "M", 99));
    struct Case {
        const char* what;
        std::function<Reply()> send;
        int status;
    };
    std::vector<Case> cases = {
        {"unsigned", [&] { return Client().JsonCall(good, UTF8_JSON, false); }, 401},
        {"bad hmac",
         [&] {
             httplib::Headers headers{{"X-Timestamp", std::to_string(NowMs())}, {"X-Hmac", std::string(64, 'a')}};
             return LeaderboardClient::ToReply(Client().JsonHttp().Post("/", headers, good, UTF8_JSON.c_str()));
         },
         401},
        {"stale", [&] { return Client().JsonCall(good, UTF8_JSON, true, NowMs() - 6 * 60 * 1000); }, 401},
        {"unknown charset", [&] { return Client().JsonCall(good, "application/json; charset=latin1"); }, 415},
        {"not GB2312",
         [&] {
             return Client().JsonCall(CallBody(R"({"uId":"mallory","name":")" + std::string("\x81\x20") + "\"}"),
                                      GB2312_TEXT);
         },
         400},
        {"not UTF-8",
         [&] {
             return Client().JsonCall(CallBody(R"({"uId":"mallory","name":")" + std::string("\xC0\x80") + "\"}"),
                                      UTF8_JSON);
         },
         400},
        {"not JSON", [&] { return Client().JsonCall("{\"method\":", UTF8_JSON); }, 400},
        {"unknown method", [&] { return Client().JsonCall(R"({"method":"DropTable","params":{}})", UTF8_JSON); }, 400},
        {"bad rankName", [&] { return Client().JsonCall(CallBody(Record("mallory"), "a b"), UTF8_JSON); }, 400},
        {"bad record", [&] { return Client().JsonCall(CallBody(R"({"uId":"mallory","score":"lots"})"), UTF8_JSON); },
         400},
        {"too deep",
         [&] { return Client().JsonCall(CallBody(R"({"uId":"mallory","x":[[[[[[[[[[1]]]]]]]]]]})"), UTF8_JSON); }, 400},
        {"oversized", [&] { return Client().JsonCall(good + std::string(16384, ' '), UTF8_JSON); }, 413},
    };
    for (const Case& c : cases) {
        Reply reply = c.send();
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body;
        ASSERT_TRUE(reply.body.is_object()) << c.what;
        EXPECT_TRUE(reply.body["error"].is_string()) << c.what;
    }
    Reply check = Client().JsonCall(CallBody(Record("checker", "C", -1)), UTF8_JSON);
    EXPECT_EQ(check.body["topN"].size(), 1u) << "a refused call wrote a row";

    std::string once = CallBody(Record("replayed", "R", 1));
    std::int64_t now = NowMs();
    EXPECT_EQ(Client().JsonCall(once, UTF8_JSON, true, now).status, 200);
    EXPECT_EQ(Client().JsonCall(once, UTF8_JSON, true, now).status, 409);
}

TEST_P(JsonCallTest, LegacyClientsAreServedOnlyWhenAskedFor) {
    StartServer({"--accept-legacy-sign"});
    std::string body = CallBody(Record("old", "Old", 7));
    EXPECT_EQ(Client().JsonCall(body, GB2312_TEXT, false).status, 200);
    httplib::Headers wrong{{"X-Timestamp", std::to_string(NowMs())}, {"X-Hmac", std::string(64, 'b')}};
    EXPECT_EQ(LeaderboardClient::ToReply(Client().JsonHttp().Post("/", wrong, body, UTF8_JSON.c_str())).status, 401);

    // The form service takes the MD5 sign alone too, but not a wrong one.
    Fields fields =
        SignedFields("harrowend", "post", {{"levels", "1"}, {"userInfo", Record("old")}}, "old", Record("old"));
    fields.pop_back();
    EXPECT_EQ(Client().PostBody("/v1/harrowend/post", FormBody(fields)).status, 200);
    fields[2].second = std::string(32, '0');
    EXPECT_EQ(Client().PostBody("/v1/harrowend/post", FormBody(fields)).status, 401);
}

INSTANTIATE_TEST_SUITE_P(Stores, JsonCallTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace server_test
