// What the load tools need of the protocol: seeded players, their records and signed forms.
#pragma once
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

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

inline std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

inline std::string SeededAuth(std::int64_t index) { return "seed-" + std::to_string(index) + "3"; }

// The record as the game writes it.
inline std::string SeededRecord(const std::string& uId, std::int64_t index, int score) {
    return "{\"uId\":\"" + uId + "\",\"score\":" + std::to_string(score) + ",\"name\":\"Player_" +
           std::to_string(100000 + index % 900000) +
           "\",\"icon\":\"icon\",\"rank\":0,\"money\":35,\"moneyUnit\":0,\"fbId\":\"\",\"fbName\":\"\",\"stageScores\":{}}";
}

using Fields = std::vector<std::pair<std::string, std::string>>;

// The caller's fields plus timestamp, sign, auth, info and hmac, form-encoded.
inline std::string SignedForm(const std::string& salt, const std::string& app, const std::string& method,
                              Fields fields, const std::string& auth, const std::string& info, std::int64_t timestamp) {
    std::string ts = std::to_string(timestamp);
    fields.push_back({"timestamp", ts});
    fields.push_back({"sign", Md5(salt + ts)});
    fields.push_back({"auth", auth});
    fields.push_back({"info", info});
    std::map<std::string, std::string> sorted(fields.begin(), fields.end());
    std::string canonical = "POST /v1/" + app + "/" + method + "\n";
    for (const auto& [name, value] : sorted) canonical += name + "=" + std::to_string(value.size()) + ":" + value + "\n";
    fields.push_back({"hmac", HmacSha256(salt, canonical)});
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += name + "=" + PercentEncode(value);
    }
    return body;
}

inline std::string ReadSalt(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string salt = text.str();
    while (!salt.empty() && (salt.back() == '\n' || salt.back() == '\r')) salt.pop_back();
    return salt;
}

}  // namespace bench
