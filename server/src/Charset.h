// The charset a request body declares, and its conversion to UTF-8.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace server {

enum class Charset { Utf8, Gb18030, Unsupported };

// From a Content-Type value: no charset means UTF-8; gb2312, gbk and gb18030 all read as GB18030,
// which contains the other two.
Charset CharsetOf(std::string_view contentType);

// The text as UTF-8, or nothing when it is not valid in its charset.
std::optional<std::string> ToUtf8(std::string_view bytes, Charset charset);

}  // namespace server
