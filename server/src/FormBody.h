// Reads an application/x-www-form-urlencoded body into its fields, refusing anything ambiguous.
#pragma once
#include <map>
#include <string>
#include <string_view>

namespace server {

struct FormBody {
    // Decoded names to decoded values; names are unique, so the map's order is the canonical one.
    std::map<std::string, std::string> fields;
    // Empty when the body was read; otherwise why it was refused.
    std::string error;
};

FormBody ParseFormBody(std::string_view body);

bool IsFieldName(std::string_view name);

}  // namespace server
