#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

typedef struct evp_pkey_st EVP_PKEY;

namespace engine {
class Engine;
}

namespace game {

// This device's Ed25519 key, which proves to the leaderboard server that
// requests for the player's auth come from the device that first posted for
// it. Made at first start and kept in the data folder as "device.key" (PKCS#8
// PEM, readable by its owner only); without a data folder it lives as long as
// the process. An engine service.
class DeviceKey {
public:
    static constexpr const char* FILE_NAME = "device.key";

    // The key of the engine's data folder.
    explicit DeviceKey(engine::Engine& engine);
    // The key read from, or else made and written to, `file` (empty: kept in
    // memory only). A file that does not hold an Ed25519 key is kept aside as
    // "<file>.unreadable" rather than overwritten.
    explicit DeviceKey(const std::filesystem::path& file);

    // The public key as the server takes it: 64 lowercase hexadecimal digits;
    // empty if no key could be made.
    const std::string& PublicHex() const { return publicHex_; }
    // The signature of `message`, 128 lowercase hexadecimal digits; empty
    // without a key.
    std::string Sign(std::string_view message) const;

    // What the server last said of the key: a post it took registers it (or
    // finds it registered); a post refused for the key means another device
    // holds the player's auth.
    enum class Registration { Unconfirmed, Registered, Refused };
    void NoteRegistered() { registration_ = Registration::Registered; }
    void NoteRefused() { registration_ = Registration::Refused; }
    Registration State() const { return registration_; }

    // {"registered": bool, "state": "unconfirmed" | "registered" | "refused"}
    nlohmann::json ToJson() const;

private:
    struct KeyFree {
        void operator()(EVP_PKEY* key) const;
    };

    std::unique_ptr<EVP_PKEY, KeyFree> key_;
    std::string publicHex_;
    Registration registration_ = Registration::Unconfirmed;
};

}  // namespace game
