/*
 * Decides whether a request is authentic, recent and new, returning a Refusal or nullopt when it
 * may go on. Both checks read the clock once, test the timestamp, then the signature, and call
 * Remember last, so a request with a bad signature never uses up a replay key.
 */
#include "RequestSigning.h"

#include <cstdio>
#include <exception>

#include "Digest.h"
#include "Limits.h"
#include "Numbers.h"

namespace server {
namespace {

const std::string* Field(const std::map<std::string, std::string>& fields, const char* name) {
    auto it = fields.find(name);
    return it == fields.end() ? nullptr : &it->second;
}

bool IsLowerHex(std::string_view text, std::size_t length) {
    if (text.size() != length) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

// A field name=Bob becomes the line "name=3:Bob". The byte count marks where a value ends even if
// it holds a newline, and the map's sorted order makes the text independent of the order in which
// the fields were sent.
std::string CanonicalFormText(std::string_view appName, std::string_view method,
                              const std::map<std::string, std::string>& fields) {
    std::string text = "POST /v1/";
    text.append(appName).append("/").append(method).append("\n");
    for (const auto& [name, value] : fields) {
        if (name == "hmac" || name == "deviceSign") continue;
        text.append(name).append("=").append(std::to_string(value.size())).append(":").append(value).append("\n");
    }
    return text;
}

std::string CanonicalJsonCallText(std::string_view timestamp, std::string_view body) {
    std::string text = "UpdateRank\n";
    text.append(timestamp).append("\n").append(body);
    return text;
}

std::optional<Refusal> RequestSigning::CheckTimestamp(const std::string* timestamp, std::int64_t now,
                                                      std::int64_t& value) const {
    if (!timestamp) return Refusal{401, "missing timestamp"};
    auto parsed = ParseDigits(*timestamp, limits::TIMESTAMP_DIGITS);
    if (!parsed) return Refusal{401, "bad timestamp"};
    // Both ends of the window are accepted, and a timestamp ahead of the server's clock gets the
    // same tolerance as one behind.
    if (*parsed < now - limits::CLOCK_SKEW_MS || *parsed > now + limits::CLOCK_SKEW_MS) {
        return Refusal{401, "timestamp out of range"};
    }
    value = *parsed;
    return std::nullopt;
}

std::optional<Refusal> RequestSigning::Remember(std::string_view key, std::int64_t now, std::int64_t timestamp) {
    // Counted from the request's timestamp, not from now: a request stamped ahead of the clock
    // stays acceptable longer, so its key has to be kept longer too.
    std::int64_t expiresAt = timestamp + limits::CLOCK_SKEW_MS;
    bool first = false;
    if (!settings_.remember) {
        first = replays_.FirstSeen(key, now, expiresAt);
    } else {
        try {
            first = settings_.remember(ReplayGuard::KeyText(key), now, expiresAt);
        } catch (const std::exception& error) {
            // Not knowing whether it is a replay, the request is not served.
            std::fprintf(stderr, "store error: %s\n", error.what());
            return Refusal{500, "internal error"};
        }
    }
    if (!first) return Refusal{409, "replayed request"};
    return std::nullopt;
}

std::optional<Refusal> RequestSigning::CheckForm(std::string_view appName, std::string_view method,
                                                 const std::map<std::string, std::string>& fields) {
    std::int64_t now = settings_.clock();
    std::int64_t timestamp = 0;
    const std::string* timestampText = Field(fields, "timestamp");
    if (auto refusal = CheckTimestamp(timestampText, now, timestamp)) return refusal;

    const std::string* sign = Field(fields, "sign");
    if (!sign) return Refusal{401, "missing sign"};
    // CheckTimestamp has already refused a null timestampText, so it can be dereferenced here.
    if (!IsLowerHex(*sign, 32) || !ConstantTimeEquals(*sign, Md5Hex(settings_.salt + *timestampText))) {
        return Refusal{401, "bad sign"};
    }

    const std::string* hmac = Field(fields, "hmac");
    std::string replayKey;
    if (hmac) {
        if (!IsLowerHex(*hmac, 64) ||
            !ConstantTimeEquals(*hmac, HmacSha256Hex(settings_.salt, CanonicalFormText(appName, method, fields)))) {
            return Refusal{401, "bad hmac"};
        }
        // The hmac covers app, method and fields, so it can stand alone as the key.
        replayKey = *hmac;
    } else {
        if (!settings_.acceptLegacySign) return Refusal{401, "missing hmac"};
        const std::string* auth = Field(fields, "auth");
        // The sign depends only on salt and timestamp, so two players posting in the same
        // millisecond share it; method and auth keep their keys apart.
        replayKey = "legacy " + std::string(method) + " " + *sign + " " + (auth ? *auth : std::string());
    }
    return Remember(replayKey, now, timestamp);
}

std::optional<Refusal> RequestSigning::CheckJsonCall(const std::optional<std::string>& timestamp,
                                                     const std::optional<std::string>& hmac, std::string_view body) {
    // Without an hmac the setting alone decides, and neither the timestamp nor the replay memory
    // is consulted.
    if (!hmac) {
        if (settings_.acceptLegacySign) return std::nullopt;
        return Refusal{401, "missing X-Hmac"};
    }
    std::int64_t now = settings_.clock();
    std::int64_t value = 0;
    if (auto refusal = CheckTimestamp(timestamp ? &*timestamp : nullptr, now, value)) return refusal;
    // timestamp holds a value here, because CheckTimestamp turns an absent one into a refusal. The
    // body is signed byte for byte, so it must be the raw text and not JSON written out again.
    if (!IsLowerHex(*hmac, 64) ||
        !ConstantTimeEquals(*hmac, HmacSha256Hex(settings_.salt, CanonicalJsonCallText(*timestamp, body)))) {
        return Refusal{401, "bad hmac"};
    }
    return Remember(*hmac, now, value);
}

}  // namespace server
