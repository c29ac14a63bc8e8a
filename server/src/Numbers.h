// Strict decimal readers: the whole text must be the number, nothing before or after it.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace server {

// -?[0-9]{1,10} within signed 32 bits.
std::optional<std::int32_t> ParseInt32(std::string_view text);

// [0-9]{1,maxDigits}; maxDigits must be at most 18 so the value always fits.
std::optional<std::int64_t> ParseDigits(std::string_view text, std::size_t maxDigits);

}  // namespace server
