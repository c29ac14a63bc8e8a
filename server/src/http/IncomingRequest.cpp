/*
 * Finds a header by comparing lengths, then letters without case, and returns a copy of the first
 * match.
 */
#include "IncomingRequest.h"

#include <strings.h>

namespace server {

std::optional<std::string> IncomingRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
    }
    return std::nullopt;
}

}  // namespace server
