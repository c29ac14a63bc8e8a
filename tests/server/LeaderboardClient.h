// A test client that speaks the protocol from PROTOCOL.md on its own: it builds and signs the
// forms itself, so a fault in the server's canonical text cannot hide behind shared code.
#pragma once
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tools/leaderboard/ClientDigests.h"

namespace server_test {

using leaderboard_client::Hex;
using leaderboard_client::HmacSha256;
using leaderboard_client::Md5;
using leaderboard_client::NamedDeviceKey;
using leaderboard_client::NowMs;
using leaderboard_client::PercentEncode;
using nlohmann::json;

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

// Which device signs a request: by default each player's own (a key grown from his auth), or a
// named other one (an attacker's), or none at all (a client from before device keys).
struct Device {
    std::optional<std::string> name;  // empty: the auth's own device
    bool none = false;
};
inline const Device OWN_DEVICE{};
inline const Device NO_DEVICE{std::nullopt, true};
inline Device OtherDevice(const std::string& name) {
    return Device{name, false};
}

inline std::optional<NamedDeviceKey> DeviceKeyOf(const Device& device, const std::string& auth) {
    if (device.none) return std::nullopt;
    return NamedDeviceKey(device.name.value_or("device of " + auth));
}

// The text hmac and deviceSign sign: every field but those two, sorted by name.
inline std::string CanonicalText(const std::string& app, const std::string& method, const Fields& fields) {
    std::map<std::string, std::string> sorted;
    for (const auto& [name, value] : fields) {
        if (name != "hmac" && name != "deviceSign") sorted.emplace(name, value);
    }
    std::string canonical = "POST /v1/" + app + "/" + method + "\n";
    for (const auto& [name, value] : sorted)
        canonical += name + "=" + std::to_string(value.size()) + ":" + value + "\n";
    return canonical;
}

// The caller's fields, then timestamp, sign, auth, info, deviceKey, deviceSign and hmac, as the
// game sends them.
inline Fields SignedFields(const std::string& app, const std::string& method, Fields fields, const std::string& auth,
                           const std::string& info, std::int64_t timestamp = DistinctNowMs(),
                           const std::string& salt = SALT, const Device& device = OWN_DEVICE) {
    std::string ts = std::to_string(timestamp);
    fields.push_back({"timestamp", ts});
    fields.push_back({"sign", Md5(salt + ts)});
    fields.push_back({"auth", auth});
    fields.push_back({"info", info});
    if (auto key = DeviceKeyOf(device, auth)) {
        fields.push_back({"deviceKey", key->PublicHex()});
        fields.push_back({"deviceSign", key->Sign(CanonicalText(app, method, fields))});
    }
    fields.push_back({"hmac", HmacSha256(salt, CanonicalText(app, method, fields))});
    return fields;
}

// The uId of the record in a JSON call's body, found in its bytes whatever their charset.
inline std::string JsonCallUid(const std::string& body) {
    static const std::regex uId(R"re("uId"\s*:\s*"([^"]*)")re");
    std::smatch match;
    return std::regex_search(body, match, uId) ? match[1].str() : std::string();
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
               const std::string& app = "harrowend", const Device& device = OWN_DEVICE) {
        return PostBody("/v1/" + app + "/" + method,
                        FormBody(SignedFields(app, method, fields, auth, info, DistinctNowMs(), SALT, device)));
    }

    // keys: number -> value, all "higher is better" unless types says otherwise.
    Reply Upload(const std::string& uId, const std::map<int, int>& keys, int level = 1,
                 const std::map<int, int>& types = {}, const std::string& name = "Player_123456",
                 const Device& device = OWN_DEVICE) {
        Fields fields{{"levels", std::to_string(level)}, {"userInfo", Record(uId, name)}};
        for (const auto& [number, value] : keys) {
            fields.push_back({"keyInt" + std::to_string(number), std::to_string(value)});
            auto type = types.find(number);
            fields.push_back(
                {"keyIntType" + std::to_string(number), std::to_string(type == types.end() ? 1 : type->second)});
        }
        return Form("post", fields, uId, Record(uId, name), "harrowend", device);
    }

    Reply Get(const std::string& uId, const std::map<int, int>& types, int count = 20, const std::string& level = "1",
              const Device& device = OWN_DEVICE) {
        Fields fields{{"levels", level}, {"count", std::to_string(count)}};
        for (const auto& [number, type] : types)
            fields.push_back({"keyIntType" + std::to_string(number), std::to_string(type)});
        return Form("get", fields, uId, Record(uId), "harrowend", device);
    }

    // Signed calls carry the device headers of the record's player (or of `device`).
    Reply JsonCall(const std::string& body, const std::string& contentType, bool sign = true,
                   std::int64_t timestamp = DistinctNowMs(), const Device& device = OWN_DEVICE) {
        httplib::Headers headers;
        if (sign) {
            std::string ts = std::to_string(timestamp);
            std::string text = "UpdateRank\n" + ts + "\n" + body;
            headers.insert({"X-Timestamp", ts});
            headers.insert({"X-Hmac", HmacSha256(SALT, text)});
            if (auto key = DeviceKeyOf(device, JsonCallUid(body))) {
                headers.insert({"X-Device-Key", key->PublicHex()});
                headers.insert({"X-Device-Sign", key->Sign(text)});
            }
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
