// What a service hands back for one request, before HTTP framing.
#pragma once
#include <string>

namespace server {

struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json; charset=utf-8";
    // For the access log: why a request was refused (never a secret or a record).
    std::string reason;
};

// Why a request is refused: an HTTP status and a message for the client.
struct Refusal {
    int status = 400;
    std::string message;
};

}  // namespace server
