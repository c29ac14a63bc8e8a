#pragma once
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// Small helpers of the request signing.
class Extensions {
public:
    static bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
    static bool IsNullOrEmpty(const std::string& text) { return text.empty(); }

    // Whole milliseconds from 1970-01-01 00:00:00 UTC to `time`, truncated
    // toward zero, in decimal.
    static std::string GetTimeStamp(std::chrono::system_clock::time_point time);

    // MD5 of the text's UTF-8 bytes: 32 lowercase hexadecimal digits.
    static std::string GetMD5WithString(std::string_view text);

    // Bytes (a digest, a key, a signature) as lowercase hexadecimal, two digits a byte.
    static std::string Hex(const unsigned char* bytes, std::size_t length);
};

}  // namespace game
