// The form service: POST /v1/<appName>/post and /get (PROTOCOL.md, section 1).
#pragma once
#include <string_view>

#include "Answer.h"
#include "Clock.h"
#include "DeviceKeys.h"
#include "RequestSigning.h"
#include "boards/BoardCatalog.h"
#include "store/Store.h"

namespace server {

class FormService {
public:
    // `clock` decides the period of the boards that reset.
    FormService(Store& store, RequestSigning& signing, DeviceKeys& devices, const BoardCatalog& boards,
                Clock clock = SystemClockMs)
        : store_(store), signing_(signing), devices_(devices), boards_(boards), clock_(std::move(clock)) {}

    // Thread-safe; every answer is an envelope, whatever the body holds.
    Answer Handle(std::string_view appName, std::string_view method, std::string_view body);

private:
    Answer Post(std::string_view appName, const std::map<std::string, std::string>& fields, std::string deviceKey);
    Answer Get(std::string_view appName, const std::map<std::string, std::string>& fields);

    Store& store_;
    RequestSigning& signing_;
    DeviceKeys& devices_;
    const BoardCatalog& boards_;
    Clock clock_;
};

// An envelope refusing the request, for HTTP-level errors as well.
Answer EnvelopeRefusal(const Refusal& refusal);

bool IsBoardName(std::string_view name);

}  // namespace server
