// An answer as the bytes that go on the wire. Written by hand so every answer keeps the exact
// form clients have always had: the status line, the headers sorted by name, Content-Length
// always, and the keep-alive note unless the connection closes.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct ResponseHead {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;  // besides Content-Length
    // "Keep-Alive: timeout=5, max=1000000", as the connection's idle limit is.
    bool keepAliveNote = true;
};

const char* StatusReason(int status);

// The whole answer; `withBody` false for HEAD (the length still tells the body's).
std::string ResponseText(const ResponseHead& head, std::string_view body, bool withBody = true);

}  // namespace server
