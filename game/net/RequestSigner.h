#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class DeviceKey;

using FormFields = std::vector<std::pair<std::string, std::string>>;

// The signing of leaderboard requests. Besides the old signature (MD5 of the
// salt and the time, which signs nothing else) every request carries an
// HMAC-SHA256 over its method and all its fields, so a captured request cannot
// be changed, and its time lets the server refuse a replay. The salt ships
// with every copy of the game, so it proves nothing about who sends: the
// device key's signature over the same text does ("deviceKey", "deviceSign").
class RequestSigner {
public:
    // The caller's fields followed by "timestamp", "sign", "auth", "info",
    // "deviceKey" and "deviceSign" (when a device key is given) and "hmac".
    static FormFields SignForm(FormFields fields, std::string_view appName, std::string_view method,
                               std::string_view salt, std::string_view timestamp, std::string_view auth,
                               std::string_view info, const DeviceKey* device = nullptr);
    // "POST /v1/<app>/<method>\n", then "<name>=<byte length>:<value>\n" for every
    // field but "hmac" and "deviceSign", sorted by name.
    static std::string CanonicalText(std::string_view appName, std::string_view method, const FormFields& fields);
    // The JSON call's signed text and its signature: "<method>\n<timestamp>\n<body>".
    static std::string JsonCallText(std::string_view method, std::string_view timestamp, std::string_view body);
    static std::string SignJsonCall(std::string_view method, std::string_view timestamp, std::string_view body,
                                    std::string_view salt);
    // HMAC-SHA256 as 64 lowercase hexadecimal digits.
    static std::string HmacSha256(std::string_view key, std::string_view message);
};

}  // namespace game
