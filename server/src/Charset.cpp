/*
 * Works out a body's character set from its content type and turns the body into UTF-8. CharsetOf
 * names the set; ToUtf8 then checks UTF-8 as it stands or converts GB18030 through iconv, and
 * returns nothing for malformed bytes or an unsupported set.
 */
#include "Charset.h"

#include <iconv.h>

#include <cctype>
#include <cerrno>

#include "Utf8.h"

namespace server {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast matters: std::tolower is undefined for negative values, which a plain char above
    // 127 can be.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::optional<std::string> FromGb18030(std::string_view bytes) {
    iconv_t converter = iconv_open("UTF-8", "GB18030");
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(bytes.size() * 2 + 16, '\0');  // GB18030 needs at most 4 bytes where UTF-8 needs 4
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) {
                // iconv has already moved both pointers past what it converted, so the loop
                // resumes from there. Resizing may move the buffer, so the output pointer is
                // rebuilt from the count of bytes used.
                std::size_t used = out.size() - outLeft;
                out.resize(out.size() * 2);
                outPtr = out.data() + used;
                outLeft = out.size() - used;
                continue;
            }
            ok = false;  // EILSEQ or EINVAL: a byte sequence that is not GB18030, or one cut short
            break;
        }
    }
    iconv_close(converter);
    if (!ok) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

Charset CharsetOf(std::string_view contentType) {
    std::string type = Lower(contentType);
    std::size_t at = type.find("charset=");
    if (at == std::string::npos) return Charset::Utf8;
    std::string_view value = std::string_view(type).substr(at + 8);
    // "text/plain; charset=gbk; x=y" gives "gbk"; with no delimiter the whole rest is kept.
    value = value.substr(0, value.find_first_of("; \t"));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value == "utf-8" || value == "utf8") return Charset::Utf8;
    // GB2312 and GBK text is also read as GB18030, which extends them, so one converter serves all
    // three.
    if (value == "gb2312" || value == "gbk" || value == "gb18030") return Charset::Gb18030;
    return Charset::Unsupported;
}

std::optional<std::string> ToUtf8(std::string_view bytes, Charset charset) {
    switch (charset) {
        case Charset::Utf8:
            if (!IsValidUtf8(bytes)) return std::nullopt;
            return std::string(bytes);
        case Charset::Gb18030:
            return FromGb18030(bytes);
        case Charset::Unsupported:
            break;
    }
    return std::nullopt;
}

}  // namespace server
