/*
 * Builds request values and percent-encodes the text that goes into them. Form is Raw with a body
 * from FormEncode, which passes names and values through UrlEncode, so the only bare "&" and "="
 * in that body are separators.
 */
#include "engine/net/WebRequest.h"

namespace engine {

WebRequest WebRequest::Form(std::string url, const std::vector<std::pair<std::string, std::string>>& fields) {
    return Raw(std::move(url), "application/x-www-form-urlencoded", FormEncode(fields));
}

WebRequest WebRequest::Raw(std::string url, std::string contentType, std::string body) {
    WebRequest request;
    request.method = Method::Post;
    request.url = std::move(url);
    request.contentType = std::move(contentType);
    request.body = std::move(body);
    return request;
}

WebRequest WebRequest::Download(std::string url) {
    WebRequest request;
    request.url = std::move(url);
    return request;
}

std::string UrlEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // A negative char would index kHex out of range. As unsigned, the byte 0xE9 splits into 14
        // and 9 and gives "%E9".
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string UrlPathSegment(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : UrlEncode(text)) {
        // Escapes contain no dot, so replacing dots afterwards encodes nothing twice: ".." becomes
        // "%2E%2E".
        if (ch == '.') {
            out += "%2E";
        } else {
            out += ch;
        }
    }
    return out;
}

std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Even an empty name and value leave "=" behind, so only the first field finds the text
        // empty.
        if (!out.empty()) out += '&';
        out += UrlEncode(name);
        out += '=';
        out += UrlEncode(value);
    }
    return out;
}

}  // namespace engine
