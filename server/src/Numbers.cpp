/*
 * Reads decimal text digit by digit, refusing spaces, plus signs and empty input; the signed
 * reader strips one leading minus and leaves the rest to the digit reader.
 */
#include "Numbers.h"

#include <limits>

namespace server {

std::optional<std::int64_t> ParseDigits(std::string_view text, std::size_t maxDigits) {
    // Eighteen digits stay below 2^63, so the loop needs no overflow check.
    if (text.empty() || text.size() > maxDigits || maxDigits > 18) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    auto magnitude = ParseDigits(text, 10);
    if (!magnitude) return std::nullopt;
    // Negating in 64 bits lets "-2147483648" through, while "2147483648" fails the range test
    // below.
    std::int64_t value = negative ? -*magnitude : *magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace server
