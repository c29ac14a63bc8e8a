/*
 * Turns a status, a header list and a body into one HTTP/1.1 message. The headers are copied, so
 * the caller's head is left unchanged, and their names and values are written as given, without
 * escaping.
 */
#include "ResponseText.h"

#include <algorithm>
#include <cctype>

namespace server {

const char* StatusReason(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 413:
            return "Payload Too Large";
        case 414:
            return "URI Too Long";
        case 415:
            return "Unsupported Media Type";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        // Other codes still give a complete status line, such as "HTTP/1.1 418 Unknown".
        default:
            return "Unknown";
    }
}

std::string ResponseText(const ResponseHead& head, std::string_view body, bool withBody) {
    auto headers = head.headers;
    // Taken from the body even when it is not sent.
    headers.emplace_back("Content-Length", std::to_string(body.size()));
    if (head.keepAliveNote) headers.emplace_back("Keep-Alive", "timeout=5, max=1000000");
    auto lower = [](const std::string& text) {
        std::string out = text;
        // Taken as unsigned char because tolower is undefined for negative values.
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    };
    // Compares names without case, so Connection precedes Content-Length, which precedes
    // Content-Type; being stable, it keeps repeated names in the order they were added.
    std::stable_sort(headers.begin(), headers.end(),
                     [&](const auto& a, const auto& b) { return lower(a.first) < lower(b.first); });
    std::string text = "HTTP/1.1 " + std::to_string(head.status) + " " + StatusReason(head.status) + "\r\n";
    for (const auto& [name, value] : headers) text.append(name).append(": ").append(value).append("\r\n");
    text.append("\r\n");
    if (withBody) text.append(body);
    return text;
}

}  // namespace server
