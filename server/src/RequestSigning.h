// The signature, clock and replay checks both services apply before they look at a request's
// meaning.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Answer.h"
#include "Clock.h"
#include "ReplayGuard.h"

namespace server {

struct SigningSettings {
    std::string salt;
    bool acceptLegacySign = false;
    Clock clock = SystemClockMs;
    // Where accepted signatures are kept: the store, shared by every server on it. May throw
    // when the store fails. Unset: this process's memory.
    std::function<bool(const std::string& signature, std::int64_t nowMs, std::int64_t expiresAtMs)> remember;
};

class RequestSigning {
public:
    explicit RequestSigning(SigningSettings settings) : settings_(std::move(settings)) {}

    // The form service: `fields` are all decoded fields, hmac included.
    std::optional<Refusal> CheckForm(std::string_view appName, std::string_view method,
                                     const std::map<std::string, std::string>& fields);

    // The JSON call: the X-Timestamp and X-Hmac headers (absent when not sent) and the raw body.
    std::optional<Refusal> CheckJsonCall(const std::optional<std::string>& timestamp,
                                         const std::optional<std::string>& hmac, std::string_view body);

    const std::string& Salt() const { return settings_.salt; }
    bool AcceptsLegacy() const { return settings_.acceptLegacySign; }

private:
    std::optional<Refusal> CheckTimestamp(const std::string* timestamp, std::int64_t now, std::int64_t& value) const;
    std::optional<Refusal> Remember(std::string_view key, std::int64_t now, std::int64_t timestamp);

    SigningSettings settings_;
    ReplayGuard replays_;
};

// The text the form's hmac and its device signature sign (PROTOCOL.md, 1.1): every field but
// those two.
std::string CanonicalFormText(std::string_view appName, std::string_view method,
                              const std::map<std::string, std::string>& fields);

// The text the JSON call's X-Hmac signs.
std::string CanonicalJsonCallText(std::string_view timestamp, std::string_view body);

}  // namespace server
