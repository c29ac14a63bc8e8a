// What the load tools need of the protocol: seeded players, their records and signed forms.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/leaderboard/ClientDigests.h"

namespace bench {

using leaderboard_client::Hex;
using leaderboard_client::HmacSha256;
using leaderboard_client::Md5;
using leaderboard_client::NamedDeviceKey;
using leaderboard_client::NowMs;
using leaderboard_client::PercentEncode;

inline std::string SeededAuth(std::int64_t index) {
    return "seed-" + std::to_string(index) + "3";
}

// The record as the game writes it.
inline std::string SeededRecord(const std::string& uId, std::int64_t index, int score) {
    return "{\"uId\":\"" + uId + "\",\"score\":" + std::to_string(score) + ",\"name\":\"Player_" +
           std::to_string(100000 + index % 900000) +
           "\",\"icon\":\"icon\",\"rank\":0,\"money\":35,\"moneyUnit\":0,\"fbId\":\"\",\"fbName\":\"\",\"stageScores\":"
           "{}}";
}

using Fields = std::vector<std::pair<std::string, std::string>>;

// The caller's fields plus timestamp, sign, auth, info, deviceKey, deviceSign and hmac,
// form-encoded; each player's device key is grown from his auth, as the server's tests do.
inline std::string SignedForm(const std::string& salt, const std::string& app, const std::string& method, Fields fields,
                              const std::string& auth, const std::string& info, std::int64_t timestamp) {
    std::string ts = std::to_string(timestamp);
    fields.push_back({"timestamp", ts});
    fields.push_back({"sign", Md5(salt + ts)});
    fields.push_back({"auth", auth});
    fields.push_back({"info", info});
    NamedDeviceKey device("device of " + auth);
    fields.push_back({"deviceKey", device.PublicHex()});
    std::map<std::string, std::string> sorted(fields.begin(), fields.end());
    std::string canonical = "POST /v1/" + app + "/" + method + "\n";
    for (const auto& [name, value] : sorted)
        canonical += name + "=" + std::to_string(value.size()) + ":" + value + "\n";
    fields.push_back({"deviceSign", device.Sign(canonical)});
    fields.push_back({"hmac", HmacSha256(salt, canonical)});
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += name + "=" + PercentEncode(value);
    }
    return body;
}

// A file that cannot be opened gives an empty salt. Line ends at the end are cut, since every byte
// of the salt changes both digests.
inline std::string ReadSalt(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string salt = text.str();
    while (!salt.empty() && (salt.back() == '\n' || salt.back() == '\r')) salt.pop_back();
    return salt;
}

}  // namespace bench
