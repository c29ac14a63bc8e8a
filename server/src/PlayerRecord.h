// What the server accepts as a player record (PROTOCOL.md, section 3).
#pragma once
#include <string>
#include <string_view>

#include "Json.h"

namespace server {

struct RecordCheck {
    std::string uId;    // set when the record is valid
    std::string error;  // empty when the record is valid
};

// Checks a parsed record (the JSON call hands one over).
RecordCheck CheckPlayerRecord(const Json& record);

// Checks a record given as JSON text (the form fields info and userInfo), size and UTF-8 included.
RecordCheck CheckPlayerRecordText(std::string_view text);

}  // namespace server
