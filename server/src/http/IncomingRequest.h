// A request as the listener hands it to a route: read whole, its framing already checked.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct IncomingRequest {
    std::string method;
    std::string path;  // percent-decoded, without the query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string peer;  // the client's address
    int peerPort = 0;

    // The first header of that name (names compare without regard to case), if any.
    std::optional<std::string> Header(std::string_view name) const;
};

}  // namespace server
