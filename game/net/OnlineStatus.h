#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Engine;
}

namespace game {

// What the online parts last did, for the "online" member of a dump: the last
// answer or error of each operation. An engine service (it outlives the "Net"
// object, which goes with every scene).
class OnlineStatus {
public:
    explicit OnlineStatus(engine::Engine& engine) : engine_(engine) {}

    void NoteAnswer(const std::string& operation, std::string summary);
    void NoteError(const std::string& operation, std::string error);

    // {"requests": in flight, "last": {operation: {"ok", "text", "frame"}}, ...the views'}
    nlohmann::json ToJson() const;

private:
    struct Last {
        bool ok = false;
        std::string text;
        long long frame = 0;
    };
    engine::Engine& engine_;
    std::map<std::string, Last> last_;
};

// The dump member "online" (requests, answers, the open ranking, sharing, the
// account and whether the server took the device key).
nlohmann::json OnlineState(engine::Engine& engine);

}  // namespace game
