// Ed25519 signatures by a player's device key, as the protocol writes them: the public key as
// 64 and the signature as 128 lowercase hex digits.
#pragma once
#include <string_view>

namespace server {

bool IsDeviceKeyText(std::string_view key);

// True when `signature` is `key`'s signature of `message`; false for anything malformed.
bool VerifyDeviceSignature(std::string_view key, std::string_view signature, std::string_view message);

}  // namespace server
