// A test client that speaks the protocol from PROTOCOL.md on its own: it builds and signs the
// forms itself, so a fault in the server's canonical text cannot hide behind shared code.
#pragma once
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tools/leaderboard/ClientDigests.h"

namespace server_test {

using nlohmann::json;
using leaderboard_client::Hex;
using leaderboard_client::HmacSha256;
using leaderboard_client::Md5;
using leaderboard_client::NowMs;
using leaderboard_client::PercentEncode;

inline const std::string SALT = "k3yT4rnw1ck!";  // 12 characters, like the game's setting

// A player record as the game writes it.
inline std::string Record(const std::string& uId, const std::string& name = "Player_123456", int score = 0) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["uId"] = uId;
    record["score"] = score;
    record["name"] = name;
    record["icon"] = "icon";
    record["rank"] = 0;
    record["money"] = 35;
    record["moneyUnit"] = 0;
    record["fbId"] = "";
    record["fbName"] = "";
    record["stageScores"] = nlohmann::ordered_json::object();
    return record.dump();
}

using Fields = std::vector<std::pair<std::string, std::string>>;

// The clock, but never the same millisecond twice: two identical requests signed in the same
// millisecond sign alike, and the server rightly refuses the second as a replay.
inline std::int64_t DistinctNowMs() {
    static std::atomic<std::int64_t> last = 0;
    std::int64_t now = NowMs();
    std::int64_t previous = last.load();
    while (!last.compare_exchange_weak(previous, std::max(now, previous + 1))) {
    }
    return std::max(now, previous + 1);
}

// The caller's fields, then timestamp, sign, auth, info and hmac, as the game sends them.
inline Fields SignedFields(const std::string& app, const std::string& method, Fields fields, const std::string& auth,
                           const std::string& info, std::int64_t timestamp = DistinctNowMs(), const std::string& salt = SALT) {
    std::string ts = std::to_string(timestamp);
    fields.push_back({"timestamp", ts});
    fields.push_back({"sign", Md5(salt + ts)});
    fields.push_back({"auth", auth});
    fields.push_back({"info", info});
    std::map<std::string, std::string> sorted(fields.begin(), fields.end());
    std::string canonical = "POST /v1/" + app + "/" + method + "\n";
    for (const auto& [name, value] : sorted) canonical += name + "=" + std::to_string(value.size()) + ":" + value + "\n";
    fields.push_back({"hmac", HmacSha256(salt, canonical)});
    return fields;
}

inline std::string FormBody(const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += PercentEncode(name) + "=" + PercentEncode(value);
    }
    return body;
}

struct Reply {
    int status = 0;
    json body;  // null when the answer was not JSON
};

class LeaderboardClient {
public:
    LeaderboardClient(int formPort, int jsonPort) : form_("127.0.0.1", formPort), json_("127.0.0.1", jsonPort) {}

    Reply PostBody(const std::string& path, const std::string& body,
                   const std::string& type = "application/x-www-form-urlencoded") {
        return ToReply(form_.Post(path.c_str(), body, type.c_str()));
    }

    Reply Form(const std::string& method, const Fields& fields, const std::string& auth, const std::string& info,
               const std::string& app = "harrowend") {
        return PostBody("/v1/" + app + "/" + method, FormBody(SignedFields(app, method, fields, auth, info)));
    }

    // keys: number -> value, all "higher is better" unless types says otherwise.
    Reply Upload(const std::string& uId, const std::map<int, int>& keys, int level = 1,
                 const std::map<int, int>& types = {}, const std::string& name = "Player_123456") {
        Fields fields{{"levels", std::to_string(level)}, {"userInfo", Record(uId, name)}};
        for (const auto& [number, value] : keys) {
            fields.push_back({"keyInt" + std::to_string(number), std::to_string(value)});
            auto type = types.find(number);
            fields.push_back({"keyIntType" + std::to_string(number), std::to_string(type == types.end() ? 1 : type->second)});
        }
        return Form("post", fields, uId, Record(uId, name));
    }

    Reply Get(const std::string& uId, const std::map<int, int>& types, int count = 20, const std::string& level = "1") {
        Fields fields{{"levels", level}, {"count", std::to_string(count)}};
        for (const auto& [number, type] : types) fields.push_back({"keyIntType" + std::to_string(number), std::to_string(type)});
        return Form("get", fields, uId, Record(uId));
    }

    Reply JsonCall(const std::string& body, const std::string& contentType, bool sign = true,
                   std::int64_t timestamp = DistinctNowMs()) {
        httplib::Headers headers;
        if (sign) {
            std::string ts = std::to_string(timestamp);
            headers.insert({"X-Timestamp", ts});
            headers.insert({"X-Hmac", HmacSha256(SALT, "UpdateRank\n" + ts + "\n" + body)});
        }
        return ToReply(json_.Post("/", headers, body, contentType.c_str()));
    }

    httplib::Client& FormHttp() { return form_; }
    httplib::Client& JsonHttp() { return json_; }

    static Reply ToReply(const httplib::Result& result) {
        Reply reply;
        if (!result) return reply;
        reply.status = result->status;
        reply.body = json::parse(result->body, nullptr, false);
        if (reply.body.is_discarded()) reply.body = nullptr;
        return reply;
    }

private:
    httplib::Client form_;
    httplib::Client json_;
};

}  // namespace server_test
