#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One web request: what to send and how long to wait for it. A value, so that
// any transport (libcurl here, the browser's fetch in the web build) can take it.
struct WebRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string contentType;  // of the body (POST)
    std::string body;         // bytes, sent as they are

    int connectTimeoutMs = 5000;
    int totalTimeoutMs = 15000;
    // An answer longer than this is cut off and reported as an error, so a
    // hostile server cannot fill the memory.
    std::size_t maxResponseBytes = 4 * 1024 * 1024;

    // A URL-encoded form post; fields keep their order.
    static WebRequest Form(std::string url, const std::vector<std::pair<std::string, std::string>>& fields);
    // A post of raw bytes with their content type.
    static WebRequest Raw(std::string url, std::string contentType, std::string body);
    // A download of bytes.
    static WebRequest Download(std::string url);
};

// How a request ended. Exactly one of these reaches the caller per request.
struct WebResponse {
    long status = 0;    // the HTTP status, 0 when no answer came
    std::string body;   // what the server sent (also with an error status)
    std::string error;  // empty on success: the transfer worked and the status is 2xx

    bool Ok() const { return error.empty(); }
};

// Percent-encodes a text for a form or an address: everything but letters,
// digits and "-._~" becomes %XX.
std::string UrlEncode(const std::string& text);
// Percent-encodes a text that becomes one segment of an address's path: as
// UrlEncode, and "." too, so that no id ("..", ".") can be taken for a step
// up or a step nowhere by the client or a server on the way.
std::string UrlPathSegment(const std::string& text);
// name=value pairs joined by "&", both sides encoded.
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace engine
