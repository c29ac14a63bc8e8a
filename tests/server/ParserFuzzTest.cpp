// A bounded fuzz run of the form and JSON parsers: random and mutated bodies, most of them signed
// after mutation so they get past the signature into the parsers behind it. It must end without
// a crash, a sanitizer report, or an answer outside the protocol.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>
#include <random>
#include <set>

#include "Charset.h"
#include "FormBody.h"
#include "FormService.h"
#include "JsonCallService.h"
#include "LeaderboardClient.h"
#include "PlayerRecord.h"
#include "RequestSigning.h"
#include "ServerProcess.h"
#include "store/SqliteStore.h"

namespace server_test {
namespace {

constexpr std::int64_t NOW = 1'800'000'000'000;

class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : random_(seed) {}

    std::string Mutate(std::string text) {
        static const std::vector<std::string> tokens = {
            "%",     "%0",   "%zz",          "%00", "&",    "=",    "&&",         "+",  "keyInt1=", "keyIntType9=",
            "\xff",  "\xc3", "\xed\xa0\x80", "{",   "}",    "[",    "]",          "\"", "\\u0000",  "\\ud800",
            "1e999", "-0",   "2147483648",   "NaN", "null", "true", "[[[[[[[[[[", ":",  ",",        "\x81\x30"};
        int edits = 1 + static_cast<int>(random_() % 4);
        for (int e = 0; e < edits; ++e) {
            std::size_t at = text.empty() ? 0 : random_() % (text.size() + 1);
            switch (random_() % 5) {
                case 0:
                    if (!text.empty() && at < text.size())
                        text[at] = static_cast<char>(text[at] ^ (1 << (random_() % 8)));
                    break;
                case 1:
                    text.insert(at, tokens[random_() % tokens.size()]);
                    break;
                case 2:
                    if (at < text.size()) text.erase(at, 1 + random_() % 8);
                    break;
                case 3:
                    text.insert(at, 1, static_cast<char>(random_()));
                    break;
                default:
                    if (!text.empty()) text.insert(at, text.substr(random_() % text.size(), random_() % 32));
                    break;
            }
        }
        return text;
    }

    std::string RandomBytes() {
        std::string text(random_() % 300, '\0');
        for (char& c : text) c = static_cast<char>(random_());
        return text;
    }

    std::uint32_t Next() { return random_(); }

private:
    std::mt19937 random_;
};

// Re-signs a body that still reads as a form, so the mutation is judged past the signature.
std::string Resign(const std::string& body, const std::string& method, std::int64_t timestamp) {
    server::FormBody form = server::ParseFormBody(body);
    if (!form.error.empty()) return body;
    form.fields["timestamp"] = std::to_string(timestamp);
    form.fields["sign"] = Md5(SALT + form.fields["timestamp"]);
    if (form.fields.contains("deviceSign")) {
        NamedDeviceKey key("device of " + form.fields["auth"]);
        form.fields["deviceKey"] = key.PublicHex();
        form.fields["deviceSign"] = key.Sign(server::CanonicalFormText("harrowend", method, form.fields));
    }
    form.fields["hmac"] = HmacSha256(SALT, server::CanonicalFormText("harrowend", method, form.fields));
    Fields fields(form.fields.begin(), form.fields.end());
    return FormBody(fields);
}

bool RunsOutOfTime(std::chrono::steady_clock::time_point deadline) {
    return std::chrono::steady_clock::now() > deadline;
}

TEST(ParserFuzzTest, HostileFormsAndJsonCallsGetProtocolAnswersOnly) {
    TempDir dir;
    server::SqliteStore store(dir.Path() / "fuzz.sqlite");
    server::SigningSettings settings;
    settings.salt = SALT;
    settings.clock = [] { return NOW; };
    server::RequestSigning signing(settings);
    server::DeviceKeys devices(store, false);
    std::string boardsError;
    auto boards = server::BoardCatalog::Parse(
        "board harrowend levels=1 key=1 order=higher\nboard harrowend levels=1 key=2 order=lower\n"
        "board harrowend levels=1 key=3 order=lower\nrank stack order=higher\n",
        boardsError);
    ASSERT_TRUE(boards) << boardsError;
    server::FormService forms(store, signing, devices, *boards);
    server::JsonCallService calls(store, signing, devices, *boards);
    Mutator mutator(7);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);

    const std::vector<std::pair<std::string, Fields>> seeds = {
        {"post",
         {{"levels", "1"},
          {"userInfo", Record("f1", "名字")},
          {"keyInt1", "10"},
          {"keyIntType1", "1"},
          {"keyInt2", "-4"},
          {"keyIntType2", "2"}}},
        {"get", {{"levels", ""}, {"count", "20"}, {"keyIntType1", "1"}, {"keyIntType3", "2"}}},
    };
    const std::set<int> formStatuses = {200, 400, 401, 404, 409, 413};
    int iterations = 0;
    std::map<int, int> seen;  // statuses, printed so a run shows how deep it got
    for (; iterations < 6000 && !RunsOutOfTime(deadline); ++iterations) {
        const auto& [method, fields] = seeds[iterations % seeds.size()];
        std::int64_t timestamp = NOW - iterations;
        std::string body =
            iterations % 10 == 0
                ? mutator.RandomBytes()
                : mutator.Mutate(FormBody(SignedFields("harrowend", method, fields, "f1", Record("f1"), timestamp)));
        if (mutator.Next() % 4 != 0) body = Resign(body, method, timestamp);
        server::Answer answer = forms.Handle("harrowend", method, body);
        ASSERT_TRUE(formStatuses.contains(answer.status)) << answer.status << " for " << body;
        ++seen[answer.status];
        auto envelope = json::parse(answer.body, nullptr, false);
        ASSERT_FALSE(envelope.is_discarded()) << answer.body;
        ASSERT_EQ(envelope["code"], answer.status);
    }

    const std::string call =
        R"({"method":"UpdateRank","params":{"rankName":"stack","info":)" + Record("j1", "小明", 5) + "}}";
    const std::vector<std::string> types = {"application/json; charset=utf-8", "content/text;charset=gb2312",
                                            "text/plain", "application/json; charset=\"GBK\""};
    const std::set<int> callStatuses = {200, 400, 401, 404, 409, 413, 415};
    for (int i = 0; i < 6000 && !RunsOutOfTime(deadline); ++i, ++iterations) {
        std::string body = i % 10 == 0 ? mutator.RandomBytes() : mutator.Mutate(call);
        std::string timestamp = std::to_string(NOW - i);
        server::JsonCall request;
        request.contentType = types[mutator.Next() % types.size()];
        request.timestamp = timestamp;
        request.hmac = HmacSha256(SALT, "UpdateRank\n" + timestamp + "\n" + body);
        NamedDeviceKey key("device of " + JsonCallUid(body));
        request.deviceKey = key.PublicHex();
        request.deviceSign = key.Sign("UpdateRank\n" + timestamp + "\n" + body);
        request.body = body;
        server::Answer answer = calls.Handle(request);
        ASSERT_TRUE(callStatuses.contains(answer.status)) << answer.status << " for " << body;
        ++seen[1000 + answer.status];
        ASSERT_FALSE(json::parse(answer.body, nullptr, false).is_discarded()) << answer.body;
    }

    // The parsers on their own, on raw bytes.
    for (int i = 0; i < 20000 && !RunsOutOfTime(deadline); ++i, ++iterations) {
        std::string bytes = i % 2 ? mutator.RandomBytes() : mutator.Mutate(Record("raw", "名前", i));
        server::ParseFormBody(bytes);
        server::CheckPlayerRecordText(bytes);
        server::ToUtf8(bytes, server::Charset::Gb18030);
    }
    EXPECT_GT(iterations, 1000);
    std::cout << "fuzz iterations: " << iterations << "; statuses (JSON call + 1000):";
    for (const auto& [status, times] : seen) std::cout << " " << status << "x" << times;
    std::cout << "\n";
}

}  // namespace
}  // namespace server_test
