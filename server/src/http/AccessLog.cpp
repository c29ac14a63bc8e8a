/*
 * Writes a request as one line to stderr, passing method, path and reason through LogSafe so that
 * they cannot start a new line.
 */
#include "AccessLog.h"

#include <cstdio>
#include <ctime>

namespace server {

std::string LogSafe(std::string_view text, std::size_t maxBytes) {
    std::string safe;
    // Unsigned, so bytes from 0x80 up compare as large values and become '?'. The double quote is
    // replaced too, because the reason is logged between quotes.
    for (unsigned char c : text) {
        // The dots come on top of maxBytes, so the result can be three bytes longer.
        if (safe.size() == maxBytes) {
            safe += "...";
            break;
        }
        safe += (c < 0x20 || c >= 0x7F || c == '"') ? '?' : static_cast<char>(c);
    }
    return safe;
}

void WriteAccessLine(const char* listener, const std::string& peer, int port, std::string_view method,
                     std::string_view path, int status, std::size_t bytes, std::chrono::steady_clock::time_point start,
                     const std::string& reason) {
    // Uses the steady clock, since the system clock may be set back during a request.
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    int millis =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &utc);
    // Adding 1000 and dropping the first digit keeps leading zeros: 7 becomes 1007, then 007.
    std::string line = std::string(when) + "." + std::to_string(1000 + millis).substr(1) + "Z " + listener + " " +
                       peer + ":" + std::to_string(port) + " " + LogSafe(method, 16) + " " + LogSafe(path, 200) + " " +
                       std::to_string(status) + " " + std::to_string(bytes) + "B ";
    char took[32];
    std::snprintf(took, sizeof took, "%.2fms", ms);
    line += took;
    if (!reason.empty()) line += " \"" + LogSafe(reason, 200) + "\"";
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace server
