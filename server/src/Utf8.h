// Strict UTF-8 check: no overlong forms, no surrogates, nothing past U+10FFFF.
#pragma once
#include <string_view>

namespace server {

bool IsValidUtf8(std::string_view text);

}  // namespace server
