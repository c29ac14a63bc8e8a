// The JSON call: POST / with {"method":"UpdateRank",...} (PROTOCOL.md, section 2).
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "Answer.h"
#include "Clock.h"
#include "DeviceKeys.h"
#include "RequestSigning.h"
#include "boards/BoardCatalog.h"
#include "store/Store.h"

namespace server {

// One request as the listener hands it over. An empty optional means that the header was absent,
// while a missing content type arrives as an empty string.
struct JsonCall {
    std::string contentType;
    std::optional<std::string> timestamp;   // X-Timestamp
    std::optional<std::string> hmac;        // X-Hmac
    std::optional<std::string> deviceKey;   // X-Device-Key
    std::optional<std::string> deviceSign;  // X-Device-Sign
    // A view, not a copy: the request's buffer must live until Handle returns.
    std::string_view body;
};

// Holds references to everything but the clock, so the owner must keep those objects alive longer
// than the service.
class JsonCallService {
public:
    JsonCallService(Store& store, RequestSigning& signing, DeviceKeys& devices, const BoardCatalog& boards,
                    Clock clock = SystemClockMs)
        : store_(store), signing_(signing), devices_(devices), boards_(boards), clock_(std::move(clock)) {}

    Answer Handle(const JsonCall& call);

private:
    Store& store_;
    RequestSigning& signing_;
    DeviceKeys& devices_;
    const BoardCatalog& boards_;
    // Read once per call that gets as far as choosing the board's period.
    Clock clock_;
};

// {"error": message} with the refusal's status.
Answer JsonError(const Refusal& refusal);

}  // namespace server
