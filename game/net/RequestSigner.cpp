/*
 * Builds the signatures that outgoing requests carry, one way for form posts and another for JSON
 * calls. SignForm appends its own fields in a fixed order, has CanonicalText turn them into one
 * text, and signs that text first with the device key, when there is one, and then with the salt.
 * A JSON call is signed over its method, time and body instead. Both ways end in HmacSha256, and
 * nothing is kept between calls.
 */
#include "game/net/RequestSigner.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>

#include "game/data/Extensions.h"
#include "game/net/DeviceKey.h"

namespace game {

FormFields RequestSigner::SignForm(FormFields fields, std::string_view appName, std::string_view method,
                                   std::string_view salt, std::string_view timestamp, std::string_view auth,
                                   std::string_view info, const DeviceKey* device) {
    fields.emplace_back("timestamp", std::string(timestamp));
    fields.emplace_back("sign", Extensions::GetMD5WithString(std::string(salt) + std::string(timestamp)));
    fields.emplace_back("auth", std::string(auth));
    fields.emplace_back("info", std::string(info));
    // deviceKey has to go in before the text is built, so that both signatures cover it.
    if (device && !device->PublicHex().empty()) {
        fields.emplace_back("deviceKey", device->PublicHex());
        fields.emplace_back("deviceSign", device->Sign(CanonicalText(appName, method, fields)));
    }
    // CanonicalText skips the deviceSign just added, so this is the same text the device key
    // signed.
    const std::string hmac = HmacSha256(salt, CanonicalText(appName, method, fields));
    fields.emplace_back("hmac", hmac);
    return fields;
}

std::string RequestSigner::CanonicalText(std::string_view appName, std::string_view method, const FormFields& fields) {
    std::vector<const std::pair<std::string, std::string>*> sorted;
    for (const auto& field : fields) {
        if (field.first != "hmac" && field.first != "deviceSign") sorted.push_back(&field);
    }
    std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    std::string text = "POST /v1/" + std::string(appName) + "/" + std::string(method) + "\n";
    for (const auto* field : sorted) {
        // The byte length keeps a value that holds a newline or an equals sign from reading as
        // another field: a count of 20 becomes "count=2:20".
        text += field->first + "=" + std::to_string(field->second.size()) + ":" + field->second + "\n";
    }
    return text;
}

std::string RequestSigner::JsonCallText(std::string_view method, std::string_view timestamp, std::string_view body) {
    return std::string(method) + "\n" + std::string(timestamp) + "\n" + std::string(body);
}

std::string RequestSigner::SignJsonCall(std::string_view method, std::string_view timestamp, std::string_view body,
                                        std::string_view salt) {
    return HmacSha256(salt, JsonCallText(method, timestamp, body));
}

std::string RequestSigner::HmacSha256(std::string_view key, std::string_view message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // OpenSSL sets length to the 32 bytes of SHA-256; the buffer has room for its largest digest.
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), digest, &length);
    return Extensions::Hex(digest, length);
}

}  // namespace game
