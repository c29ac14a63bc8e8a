// One line per request on stderr: when, who, what, the status, the size and the time taken, and
// why a request was refused. Never a field value, a signature or a record.
#pragma once
#include <chrono>
#include <string>
#include <string_view>

namespace server {

void WriteAccessLine(const char* listener, const std::string& peer, int port, std::string_view method,
                     std::string_view path, int status, std::size_t bytes, std::chrono::steady_clock::time_point start,
                     const std::string& reason);

// Keeps control characters and non-ASCII out of the log, so a hostile path cannot forge lines.
std::string LogSafe(std::string_view text, std::size_t maxBytes);

}  // namespace server
