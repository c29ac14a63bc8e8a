/*
 * Gathers notes on the request a thread is serving and writes them as one line on stderr. The
 * trace is per thread, so the start time, the refusal reason and the final write must all happen
 * on the same thread. Writing the line clears the trace for the thread's next request.
 */
#include "AccessLog.h"

#include <cstdio>
#include <ctime>

namespace server {

RequestTrace& CurrentTrace() {
    thread_local RequestTrace trace;
    return trace;
}

std::string LogSafe(const std::string& text, std::size_t maxBytes) {
    std::string safe;
    for (unsigned char c : text) {
        // The dots come on top of the limit: with maxBytes 3, "abcdef" becomes "abc...".
        if (safe.size() == maxBytes) {
            safe += "...";
            break;
        }
        // The double quote is replaced as well, because the reason is logged between quotes.
        safe += (c < 0x20 || c >= 0x7F || c == '"') ? '?' : static_cast<char>(c);
    }
    return safe;
}

void WriteAccessLine(const char* listener, const httplib::Request& request, const httplib::Response& response) {
    RequestTrace& trace = CurrentTrace();
    double ms = 0;
    // A start still at zero means no start time was noted for this request; it is logged as
    // 0.00ms.
    if (trace.start != std::chrono::steady_clock::time_point{}) {
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - trace.start).count();
    }
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    int millis = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &utc);
    // Adding 1000 and dropping the first digit pads the milliseconds: 7 becomes 1007, then "007".
    std::string line = std::string(when) + "." + std::to_string(1000 + millis).substr(1) + "Z " + listener + " " +
                       request.remote_addr + ":" + std::to_string(request.remote_port) + " " +
                       LogSafe(request.method, 16) + " " + LogSafe(request.path, 200) + " " +
                       std::to_string(response.status) + " " + std::to_string(response.body.size()) + "B ";
    char took[32];
    std::snprintf(took, sizeof took, "%.2fms", ms);
    line += took;
    if (!trace.reason.empty()) line += " \"" + LogSafe(trace.reason, 200) + "\"";
    line += '\n';
    // The line goes out in a single call, so lines from different threads do not mix.
    std::fwrite(line.data(), 1, line.size(), stderr);
    trace = RequestTrace{};
}

}  // namespace server
