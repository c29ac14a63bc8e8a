/*
 * Computes MD5, SHA-256 and HMAC-SHA256 through OpenSSL and compares texts in constant time.
 * Fetched algorithms live as long as the process and are shared by its threads, while the HMAC
 * context is per thread and needs no lock. A failing digest call becomes a std::runtime_error, so
 * a caller never gets a partial digest.
 */
#include "Digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace server {
namespace {

std::string ToHex(const unsigned char* bytes, unsigned int length) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex(length * 2, '0');
    for (unsigned int i = 0; i < length; ++i) {
        // The high half comes first: 0x3F is written as "3f".
        hex[2 * i] = DIGITS[bytes[i] >> 4];
        hex[2 * i + 1] = DIGITS[bytes[i] & 0x0F];
    }
    return hex;
}

// Algorithms looked up once. The one-shot calls look them up by name on every use, under
// locks the request threads all share.
const EVP_MD* Md5Algorithm() {
    static EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    // When the fetch fails, the static stays null for good and each call falls back to the
    // built-in handle.
    return md5 ? md5 : EVP_md5();
}

const EVP_MD* Sha256Algorithm() {
    static EVP_MD* sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return sha256 ? sha256 : EVP_sha256();
}

struct MacContextFree {
    void operator()(EVP_MAC_CTX* context) const { EVP_MAC_CTX_free(context); }
};

// Each thread keeps an HMAC-SHA256 context keyed with the last key it was given (the salt):
// starting a request's MAC is then a reset, not a fetch and a key schedule.
EVP_MAC_CTX* HmacSha256Context(std::string_view key) {
    static EVP_MAC* hmac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    thread_local std::unique_ptr<EVP_MAC_CTX, MacContextFree> context;
    thread_local std::string contextKey;
    if (!hmac) throw std::runtime_error("HMAC is not available");
    if (!context || contextKey != key) {
        context.reset(EVP_MAC_CTX_new(hmac));
        char digest[] = "SHA256";
        // The size 0 makes OpenSSL measure the name with strlen.
        OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string("digest", digest, 0), OSSL_PARAM_construct_end()};
        if (!context ||
            EVP_MAC_init(context.get(), reinterpret_cast<const unsigned char*>(key.data()), key.size(), params) != 1) {
            // Dropping the half-made context forces the next call to build a new one, even if its
            // key equals the old contextKey.
            context.reset();
            throw std::runtime_error("HMAC-SHA256 failed");
        }
        contextKey = key;
        return context.get();
    }
    // A null key keeps the key already set and starts a new message, discarding whatever an
    // earlier one left behind.
    if (EVP_MAC_init(context.get(), nullptr, 0, nullptr) != 1) throw std::runtime_error("HMAC-SHA256 failed");
    return context.get();
}

}  // namespace

std::string Md5Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, Md5Algorithm(), nullptr) != 1) {
        throw std::runtime_error("MD5 failed");
    }
    return ToHex(digest, length);
}

std::string HmacSha256Hex(std::string_view key, std::string_view message) {
    // The context belongs to this thread's cache, so it is used here but not freed.
    EVP_MAC_CTX* context = HmacSha256Context(key);
    unsigned char digest[EVP_MAX_MD_SIZE];
    std::size_t length = 0;
    if (EVP_MAC_update(context, reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1 ||
        EVP_MAC_final(context, digest, &length, sizeof digest) != 1) {
        throw std::runtime_error("HMAC-SHA256 failed");
    }
    return ToHex(digest, static_cast<unsigned int>(length));
}

std::array<unsigned char, 32> Sha256(std::string_view data) {
    std::array<unsigned char, 32> digest{};
    unsigned int length = 0;
    // The result has a fixed size, so any other length is treated as a failure too.
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, Sha256Algorithm(), nullptr) != 1 ||
        length != digest.size()) {
        throw std::runtime_error("SHA-256 failed");
    }
    return digest;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    // Sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both texts.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace server
