// Who may write for an auth: the device whose key the auth's first keyed post registered (trust
// on first use). Every later request for that auth must carry that key's signature.
#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "Answer.h"
#include "store/Store.h"

namespace server {

struct DeviceProof {
    const std::string* key = nullptr;        // the deviceKey field / X-Device-Key header, when sent
    const std::string* signature = nullptr;  // deviceSign / X-Device-Sign, when sent
};

class DeviceKeys {
public:
    DeviceKeys(Store& store, bool acceptKeyless) : store_(store), acceptKeyless_(acceptKeyless) {}

    // The key the request is proven to come from (empty for a key-less request, which only
    // --accept-legacy-sign lets through, and only for an auth no key holds), or why it is refused.
    // `message` is the text the signature signs. Throws StoreError when the store cannot answer.
    std::variant<std::string, Refusal> Check(const std::string& auth, const DeviceProof& proof,
                                             std::string_view message);

private:
    std::optional<std::string> Registered(const std::string& auth);

    Store& store_;
    bool acceptKeyless_;
    // A registration is never undone, so a key once found is kept; an auth without one is asked
    // again each time, since another server on the same database may register it meanwhile.
    static constexpr std::size_t KEPT_KEYS = 200000;
    std::mutex mutex_;
    std::unordered_map<std::string, std::string> known_;
};

}  // namespace server
