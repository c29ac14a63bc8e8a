// The digests the signing uses, as lowercase hex.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace server {

std::string Md5Hex(std::string_view data);
std::string HmacSha256Hex(std::string_view key, std::string_view message);
std::array<unsigned char, 32> Sha256(std::string_view data);

// Compares two texts in time that depends only on their lengths, so a signature check tells an
// attacker nothing about how many leading digits he got right.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace server
