/*
 * Checks the leaderboard's request and response code piece by piece, without a server: signing a
 * form, reading the reply's envelope and payload, turning scores into text, and refusing an empty
 * post. The signing tests compare against fixed digests, so a change in field order, length
 * counting or separators makes them fail. Reading has two steps, ReadEnvelope for the code and
 * message and then ReadPayload for the content.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/net/WebRequests.h"
#include "game/net/BaseResponse.h"
#include "game/net/HttpRequest.h"
#include "game/net/LeaderBoardResp.h"
#include "game/net/RequestSigner.h"
#include "game/net/ServiceRequests.h"

namespace game {
namespace {

TEST(RequestSigner, TheCanonicalTextSortsTheFieldsAndCountsBytesAndTheHmacSignsIt) {
    // The fields are given out of order to show the sorting, and hmac is present to show that it
    // is skipped.
    const FormFields fields{{"b", "x"}, {"a", "h\xC3\xA9llo"}, {"hmac", "left out"}};
    const std::string text = RequestSigner::CanonicalText("harrowend", "get", fields);
    // Each line is name=length:value with the length in bytes: the accented letter takes two bytes
    // in UTF-8, so the five-letter word counts 6.
    EXPECT_EQ(text, "POST /v1/harrowend/get\na=6:h\xC3\xA9llo\nb=1:x\n");
    EXPECT_EQ(RequestSigner::HmacSha256("harrowend-01", text),
              "3785d9e3a6c2564a515ab1e99d3e4164d05dbd5c673270d1bc1bbe71d619f728");
    EXPECT_EQ(RequestSigner::SignJsonCall("UpdateRank", "1700000000000", "{\"a\":1}", "harrowend-01"),
              "36aa8e8b913f1281c72a7d1bf1e7121972a76a7f76fe760d67bc5b6654b9aac3");
}

TEST(RequestSigner, ASignedFormKeepsTheCallersFieldsFirstThenTheFiveSigningFields) {
    const FormFields form = RequestSigner::SignForm({{"levels", "1"}, {"count", "20"}}, "harrowend", "get",
                                                    "harrowend-01", "1700000000000", "dev3", "{\"uId\":\"dev3\"}");
    std::vector<std::string> names;
    for (const auto& [name, value] : form) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"levels", "count", "timestamp", "sign", "auth", "info", "hmac"}));
    // Index 3 is sign, after levels, count and timestamp.
    EXPECT_EQ(form[3].second, "b0a1a1900ef8942f0e1bbecebda757f2");
    // The finished form can be passed back in because the canonical text leaves hmac out; the
    // digest covers the other six fields.
    EXPECT_EQ(form[6].second,
              RequestSigner::HmacSha256("harrowend-01", RequestSigner::CanonicalText("harrowend", "get", form)));
}

TEST(BaseResponse, OnlyCode200IsSuccessWhateverSuccessSaysAndMalformedEnvelopesAreRefused) {
    struct Case {
        std::string text;
        // Whether ReadEnvelope accepts the text; code and msg are compared only when it does.
        bool envelope;
        int code;
        std::string msg;
    };
    // A refusal such as 409 is still a well-formed envelope. Malformed are a missing code, a code
    // given as text, one too large for a 32-bit int (99999999999 against 2147483647), cut-off JSON
    // and empty text.
    const std::vector<Case> cases = {
        {R"({"code":200,"msg":"ok","data":{"success":false,"msg":"","data":true}})", true, 200, "ok"},
        {R"({"code":409,"msg":"replayed request","data":{"success":true,"data":true}})", true, 409, "replayed request"},
        {R"({"msg":"no code"})", false, 0, ""},
        {R"({"code":"200"})", false, 0, ""},
        {R"({"code":99999999999})", false, 0, ""},
        {"[1,2", false, 0, ""},
        {"", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto envelope = ReadEnvelope(c.text, &error);
        ASSERT_EQ(envelope.has_value(), c.envelope) << error;
        if (!envelope) continue;
        EXPECT_EQ(envelope->code, c.code);
        EXPECT_EQ(envelope->msg, c.msg);
        // Starts as false so that the true below can only come from ReadPayload, which reads the
        // payload whatever the code is.
        bool payload = false;
        EXPECT_TRUE(ReadPayload(envelope->data, payload, &error));
        EXPECT_TRUE(payload);
    }
}

TEST(BaseResponse, ATopListKeepsItsGoodRowsAndAtMostTheServicesMaximum) {
    nlohmann::json list = nlohmann::json::array();
    // One good row, three that must be dropped (text for a number, no object, a value of 1e12 that
    // 32 bits cannot hold), then 200 good ones with ids from 10 on.
    list.push_back({{"ID", "1"}, {"User_Info", "{}"}, {"Key_Int_1", 5}});
    list.push_back({{"ID", "2"}, {"Key_Int_1", "five"}});
    list.push_back("a row that is not an object");
    list.push_back({{"ID", 3}, {"Key_Int_1", 1e12}});
    for (int i = 0; i < 200; ++i) list.push_back({{"ID", std::to_string(10 + i)}});
    LeaderBoardResp read;
    std::string error;
    ASSERT_TRUE(ReadPayload({{"Ranking", 4}, {"List", list}}, read, &error)) << error;
    EXPECT_EQ(read.Ranking, 4);
    ASSERT_EQ(read.List.size(), LeaderBoardResp::ROWS_MAX);
    EXPECT_EQ(read.List[0].Key_Int_1, 5);
    // The second row kept is the first of the 200, so the three bad ones are gone and the order is
    // unchanged.
    EXPECT_EQ(read.List[1].ID, "10");
    EXPECT_FALSE(ReadPayload(nlohmann::json("rows"), read, &error));
}

// Converting a float outside int's range is undefined in C++, so such values have to be caught
// first: 1e20 ends at 2147483647 and NaN becomes 0.
TEST(ServiceRequests, ValuesGoAsWholeNumbersWithinThirtyTwoBits) {
    EXPECT_EQ(ServiceRequests::ValueText(120.0f), "120");
    EXPECT_EQ(ServiceRequests::ValueText(-3.0f), "-3");
    EXPECT_EQ(ServiceRequests::ValueText(1e20f), "2147483647");
    EXPECT_EQ(ServiceRequests::ValueText(std::numeric_limits<float>::quiet_NaN()), "0");
}

TEST(HttpRequest, APostWithoutFieldsSendsNothingAndReportsNothing) {
    engine::Engine engine;
    int calls = 0;
    auto count = [&calls](const std::string&) { ++calls; };
    EXPECT_FALSE(HttpRequest::Instacne(engine).Send("get", {}, count, count));
    EXPECT_EQ(engine.Service<engine::WebRequests>().Started(), 0u);
    // Gives a delayed callback the chance to arrive before the calls are counted.
    for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 60);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace game
