// Where the signature checks draw their lines: a forged call must not use up
// the signature of the genuine one it copies, and the clock window holds to
// the millisecond.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <utility>

#include "RequestSigning.h"
#include "ServerFixture.h"

namespace server_test {
namespace {

const std::string UTF8_JSON = "application/json; charset=utf-8";

std::string JsonCallHmac(const std::string& timestamp, const std::string& body) {
    return HmacSha256(SALT, "UpdateRank\n" + timestamp + "\n" + body);
}

std::string CallBody(const std::string& uId, int score) {
    return R"({"method":"UpdateRank","params":{"rankName":"stack","info":)" + Record(uId, "P", score) + "}}";
}

Reply PostJson(LeaderboardClient& client, const std::string& timestamp, const std::string& hmac,
               const std::string& body) {
    httplib::Headers headers{{"X-Timestamp", timestamp}, {"X-Hmac", hmac}};
    // The player's own device signs what it sends; the hmac alone decides these cases.
    NamedDeviceKey key("device of " + JsonCallUid(body));
    headers.insert({"X-Device-Key", key.PublicHex()});
    headers.insert({"X-Device-Sign", key.Sign("UpdateRank\n" + timestamp + "\n" + body)});
    return LeaderboardClient::ToReply(client.JsonHttp().Post("/", headers, body, UTF8_JSON.c_str()));
}

// The built server. Its replay memory and clock are its own, whatever the store: SQLite is enough.
class SignedCalls : public ServerFixture {};

TEST_P(SignedCalls, AJsonCallRefusedForABadHmacLeavesTheGenuineCallAcceptable) {
    const std::string body = CallBody("ada", 40);
    const std::string timestamp = std::to_string(DistinctNowMs());
    const std::string hmac = JsonCallHmac(timestamp, body);
    const std::string otherTime = std::to_string(DistinctNowMs());
    struct Forgery {
        const char* what;
        std::string timestamp, hmac, body;
    };
    const Forgery forgeries[] = {
        {"the genuine signature on another body", timestamp, hmac, CallBody("ada", 4000)},
        {"the genuine signature with another timestamp", otherTime, hmac, body},
        {"the genuine body and timestamp with a wrong signature", timestamp, std::string(64, 'a'), body},
    };
    for (const Forgery& f : forgeries) {
        Reply reply = PostJson(Client(), f.timestamp, f.hmac, f.body);
        EXPECT_EQ(reply.status, 401) << f.what << ": " << reply.body;
    }
    Reply genuine = PostJson(Client(), timestamp, hmac, body);
    ASSERT_EQ(genuine.status, 200) << genuine.body;
    ASSERT_EQ(genuine.body["topN"].size(), 1u);
    EXPECT_EQ(genuine.body["topN"][0]["score"], 40);
    EXPECT_EQ(PostJson(Client(), timestamp, hmac, body).status, 409) << "the genuine call is still remembered";
}

TEST_P(SignedCalls, AFormRefusedForABadHmacLeavesTheGenuineFormAcceptable) {
    const Fields genuine = SignedFields(
        "harrowend", "post", {{"levels", "1"}, {"userInfo", Record("ada")}, {"keyInt1", "40"}, {"keyIntType1", "1"}},
        "ada", Record("ada"));
    Fields forged = genuine;
    forged[2].second = "4000";  // keyInt1, under the genuine hmac
    EXPECT_EQ(Client().PostBody("/v1/harrowend/post", FormBody(forged)).status, 401);
    EXPECT_EQ(Client().PostBody("/v1/harrowend/post", FormBody(genuine)).status, 200);
    const json list = ListOf(Client().Get("ada", {{1, 1}}));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["Key_Int_1"], 40);
}

// Against the built server's own clock, which reads at or after the moment
// taken just before sending: five minutes ahead of that moment is at most
// five minutes ahead of the server, and five minutes and a millisecond behind
// it is at least that far behind.
TEST_P(SignedCalls, TheBuiltServerHoldsTheWindowAgainstItsOwnClock) {
    for (const auto& [offset, status] : {std::pair{300'000, 200}, std::pair{-300'001, 401}}) {
        const std::string body = CallBody("edge" + std::to_string(offset), 1);
        const std::string timestamp = std::to_string(NowMs() + offset);
        Reply reply = PostJson(Client(), timestamp, JsonCallHmac(timestamp, body), body);
        EXPECT_EQ(reply.status, status) << offset << ": " << reply.body;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, SignedCalls, ::testing::Values(Backend::Sqlite), BackendName);

// The wall clock of the built server cannot be set, so the window's edges are
// tried on the signing checks themselves, on a clock that stands still.
constexpr std::int64_t NOW = 1'800'000'000'000;

server::SigningSettings StillClock() {
    server::SigningSettings settings;
    settings.salt = SALT;
    settings.clock = [] { return NOW; };
    return settings;
}

TEST(ClockWindow, FiveMinutesEitherWayAreAcceptedAndOneMillisecondMoreIsRefused) {
    struct Case {
        std::int64_t offset;
        bool accepted;
    };
    const Case cases[] = {{-300'001, false}, {-300'000, true}, {0, true}, {300'000, true}, {300'001, false}};
    server::RequestSigning signing(StillClock());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const std::int64_t timestamp = NOW + c.offset;
        const std::string text = std::to_string(timestamp);
        const std::string body = CallBody("u" + text, 1);
        const auto call = signing.CheckJsonCall(text, JsonCallHmac(text, body), body);
        EXPECT_EQ(!call.has_value(), c.accepted) << (call ? call->message : "accepted");
        if (call) EXPECT_EQ(call->status, 401);

        const Fields fields =
            SignedFields("harrowend", "post", {{"levels", "1"}}, "u" + text, Record("u" + text), timestamp);
        const auto form =
            signing.CheckForm("harrowend", "post", std::map<std::string, std::string>(fields.begin(), fields.end()));
        EXPECT_EQ(!form.has_value(), c.accepted) << (form ? form->message : "accepted");
        if (form) EXPECT_EQ(form->status, 401);
    }
}

}  // namespace
}  // namespace server_test
