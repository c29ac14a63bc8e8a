// The digests and encodings a leaderboard client signs its forms with, written
// from the protocol document alone (not shared with the server, so a fault in
// the server's canonical text cannot hide behind common code). Used by the
// server's tests and by the load tools.
#pragma once
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace leaderboard_client {

inline std::string Hex(const unsigned char* bytes, unsigned length) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned i = 0; i < length; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

inline std::string Md5(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    return Hex(digest, length);
}

inline std::string HmacSha256(const std::string& key, const std::string& message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), digest, &length);
    return Hex(digest, length);
}

// Form encoding: unreserved characters as they are, every other byte as %XX.
inline std::string PercentEncode(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// An Ed25519 device key grown from a name, so that a test or a load run can give each of its
// many players a key of his own and have the same one again after a restart, with nothing to keep.
class NamedDeviceKey {
public:
    explicit NamedDeviceKey(const std::string& name) {
        std::array<unsigned char, 32> seed{};
        unsigned length = 0;
        EVP_Digest(name.data(), name.size(), seed.data(), &length, EVP_sha256(), nullptr);
        key_.reset(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), seed.size()));
        std::array<unsigned char, 32> raw{};
        std::size_t rawLength = raw.size();
        if (!key_ || EVP_PKEY_get_raw_public_key(key_.get(), raw.data(), &rawLength) != 1) {
            throw std::runtime_error("cannot make an Ed25519 key");
        }
        publicHex_ = Hex(raw.data(), static_cast<unsigned>(rawLength));
    }

    // The public key as the deviceKey field carries it: 64 lowercase hex digits.
    const std::string& PublicHex() const { return publicHex_; }

    // The signature of `message`, 128 lowercase hex digits.
    std::string Sign(const std::string& message) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        std::array<unsigned char, 64> signature{};
        std::size_t length = signature.size();
        if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_.get()) != 1 ||
            EVP_DigestSign(context.get(), signature.data(), &length,
                           reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1) {
            throw std::runtime_error("cannot sign with an Ed25519 key");
        }
        return Hex(signature.data(), static_cast<unsigned>(length));
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_{nullptr, &EVP_PKEY_free};
    std::string publicHex_;
};

inline std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace leaderboard_client
