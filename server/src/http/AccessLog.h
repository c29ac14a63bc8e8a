// One line per request on stderr: when, who, what, the status, the size and the time taken, and
// why a request was refused. Never a field value, a signature or a record.
#pragma once
#include <httplib.h>

#include <chrono>
#include <string>

namespace server {

// What a request's worker thread notes for the log line written after the answer.
struct RequestTrace {
    std::chrono::steady_clock::time_point start{};
    std::string reason;
};

RequestTrace& CurrentTrace();

void WriteAccessLine(const char* listener, const httplib::Request& request, const httplib::Response& response);

// Keeps control characters and non-ASCII out of the log, so a hostile path cannot forge lines.
std::string LogSafe(const std::string& text, std::size_t maxBytes);

}  // namespace server
