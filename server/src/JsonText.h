// Writes a JSON string literal; for answers assembled by hand on the hot path.
#pragma once
#include <string>
#include <string_view>

namespace server {

// Appends `text` (valid UTF-8) as a quoted JSON string.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace server
