/*
 * Turns times, texts and raw bytes into the plain strings that request signing uses.
 * GetMD5WithString passes its digest through Hex, while GetTimeStamp stands alone; no state is
 * kept between calls.
 */
#include "game/data/Extensions.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/core/Log.h"

namespace game {

std::string Extensions::GetTimeStamp(std::chrono::system_clock::time_point time) {
    // duration_cast truncates toward zero, also before 1970.
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count());
}

std::string Extensions::GetMD5WithString(std::string_view text) {
    // The deleter frees the context on the failure return as well as on success.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The tests run left to right and stop at the first failure, so a null context never reaches
    // the digest calls.
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        // A signature must never come out wrong-but-plausible: say so and give nothing.
        engine::Log::Error("MD5 digest failed");
        return {};
    }
    return Hex(digest, length);
}

std::string Extensions::Hex(const unsigned char* bytes, std::size_t length) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        // High half first: the byte 0xAF gives "af", and 0x05 keeps its leading zero as "05".
        hex += kHex[bytes[i] >> 4];
        hex += kHex[bytes[i] & 0x0f];
    }
    return hex;
}

}  // namespace game
