/*
 * Splits a form body at '&' and '=', decodes each half and collects the pairs in a map, stopping
 * at the first fault. Each pair is checked after decoding, so an escape cannot carry in a
 * character that the plain form would be refused for. On a fault the fields read so far stay in
 * the result, so a caller must look at error before using them.
 */
#include "FormBody.h"

#include "Limits.h"
#include "Utf8.h"

namespace server {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool PercentDecode(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must lie inside the text: "%41" passes with 2 < 3 and becomes 4 * 16 + 1
            // = 65, 'A', while "%4" is refused.
            if (i + 2 >= text.size()) return false;
            int high = HexValue(text[i + 1]);
            int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return false;
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return true;
}

}  // namespace

bool IsFieldName(std::string_view name) {
    if (name.empty() || name.size() > limits::FIELD_NAME_BYTES) return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

FormBody ParseFormBody(std::string_view body) {
    FormBody form;
    if (body.empty()) {
        form.error = "empty form";
        return form;
    }
    std::string name, value;
    std::size_t start = 0;
    // The <= lets a trailing '&' be seen: in "a=1&" start reaches 4, the size, and the empty pair
    // is refused. For "a=1" start also becomes 4, past the size of 3, and the loop ends.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        std::string_view pair = body.substr(start, end - start);
        // The first '=' splits, so "a=b=c" has the value "b=c" and "a=" an empty one.
        std::size_t equals = pair.find('=');
        if (pair.empty() || equals == std::string_view::npos) {
            form.error = "malformed form";
            return form;
        }
        if (!PercentDecode(pair.substr(0, equals), name) || !PercentDecode(pair.substr(equals + 1), value)) {
            form.error = "malformed percent escape";
            return form;
        }
        if (!IsFieldName(name)) {
            form.error = "bad field name";
            return form;
        }
        if (!IsValidUtf8(value)) {
            form.error = "field " + name + " is not valid UTF-8";
            return form;
        }
        // Values end up in text columns, and PostgreSQL text cannot hold a NUL.
        if (value.find('\0') != std::string::npos) {
            form.error = "field " + name + " holds a NUL";
            return form;
        }
        // Tested before the insert, so exactly FORM_FIELDS fields are still accepted.
        if (form.fields.size() == limits::FORM_FIELDS) {
            form.error = "too many fields";
            return form;
        }
        if (!form.fields.emplace(name, value).second) {
            form.error = "field " + name + " given twice";
            return form;
        }
        start = end + 1;
    }
    return form;
}

}  // namespace server
