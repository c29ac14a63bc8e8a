/*
 * Turns hex text into raw Ed25519 key and signature bytes and has OpenSSL verify them against a
 * message. FromHex guards both public functions, so a wrong length or digit ends as false before
 * OpenSSL sees it.
 */
#include "DeviceSignature.h"

#include <openssl/evp.h>

#include <array>
#include <memory>
#include <optional>

namespace server {
namespace {

constexpr std::size_t KEY_BYTES = 32;
constexpr std::size_t SIGNATURE_BYTES = 64;

// Upper-case digits give -1 too, so a key has one spelling and can be compared as text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

template <std::size_t N>
std::optional<std::array<unsigned char, N>> FromHex(std::string_view text) {
    if (text.size() != 2 * N) return std::nullopt;
    std::array<unsigned char, N> bytes{};
    for (std::size_t i = 0; i < N; ++i) {
        int high = HexDigit(text[2 * i]);
        int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // "a7" becomes 10 * 16 + 7 = 167.
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return bytes;
}

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

bool IsDeviceKeyText(std::string_view key) {
    return FromHex<KEY_BYTES>(key).has_value();
}

bool VerifyDeviceSignature(std::string_view key, std::string_view signature, std::string_view message) {
    auto keyBytes = FromHex<KEY_BYTES>(key);
    auto signatureBytes = FromHex<SIGNATURE_BYTES>(signature);
    if (!keyBytes || !signatureBytes) return false;
    std::unique_ptr<EVP_PKEY, KeyFree> publicKey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, keyBytes->data(), keyBytes->size()));
    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!publicKey || !context) return false;
    // No digest is named because Ed25519 hashes the message itself; OpenSSL refuses a separate
    // one.
    if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, publicKey.get()) != 1) return false;
    // Only 1 means verified: 0 is a mismatch and a negative result an error, and both must read as
    // false.
    return EVP_DigestVerify(context.get(), signatureBytes->data(), signatureBytes->size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

}  // namespace server
