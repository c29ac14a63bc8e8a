/*
 * Finds the one key a request for an auth must be signed with and verifies its signature. Check
 * asks Registered, which reads known_ and then the store; a registered key outranks the one sent.
 * Nothing is registered here: the proven key only goes back to the caller.
 */
#include "DeviceKeys.h"

#include "DeviceSignature.h"

namespace server {

std::optional<std::string> DeviceKeys::Registered(const std::string& auth) {
    {
        std::lock_guard lock(mutex_);
        if (auto found = known_.find(auth); found != known_.end()) return found->second;
    }
    // Asked with the mutex released, so a slow store does not hold up other lookups.
    std::optional<std::string> key = store_.DeviceKey(auth);
    if (key) {
        std::lock_guard lock(mutex_);
        // A full cache is emptied whole; later requests refill it from the store.
        if (known_.size() >= KEPT_KEYS) known_.clear();
        known_.emplace(auth, *key);
    }
    return key;
}

std::variant<std::string, Refusal> DeviceKeys::Check(const std::string& auth, const DeviceProof& proof,
                                                     std::string_view message) {
    std::optional<std::string> registered = Registered(auth);
    if (!proof.signature) {
        if (registered || !acceptKeyless_) return Refusal{401, "missing device signature"};
        return std::string();
    }
    if (!registered && !proof.key) return Refusal{401, "missing device key"};
    const std::string& key = registered ? *registered : *proof.key;
    if (proof.key && *proof.key != key) return Refusal{401, "auth is registered to another device"};
    if (!VerifyDeviceSignature(key, *proof.signature, message)) return Refusal{401, "bad device signature"};
    return key;
}

}  // namespace server
