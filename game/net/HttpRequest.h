#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/OutsideJson.h"
#include "engine/net/WebRequests.h"
#include "engine/scene/Component.h"
#include "game/InstanceHandle.h"
#include "game/config/GameSettings.h"
#include "game/net/BaseResponse.h"
#include "game/net/RequestSigner.h"

namespace game {

// The leaderboard server's client, on its own object "Net" that goes with the
// scene: requests still in flight then are dropped and call nobody back. Every
// request reports exactly once, to its success or to its error callback, on
// the main loop; none ever waits on the network.
class HttpRequest : public engine::Component {
public:
    using OnText = std::function<void(const std::string&)>;
    static constexpr const char* OBJECT_NAME = "Net";
    static constexpr int CONNECT_TIMEOUT_MS = 5000;
    static constexpr int TOTAL_TIMEOUT_MS = 10000;
    // Room for a full top list of records, no more.
    static constexpr std::size_t ANSWER_MAX_BYTES = 1024 * 1024;
    static constexpr const char* CONNECTION_FAILED = "连接失败";

    static inline engine::Handle<HttpRequest> _instance;
    // The one client; made on first use, and again after a scene took it.
    static HttpRequest& Instacne(engine::Engine& engine);

    void Awake() override;
    void OnDestroy() override;

    // A signed form post to <serviceAddress><appName>/<method>; the envelope's
    // payload goes to onRequestSuccess. Nothing is sent for no fields.
    template <class T>
    void Post(const std::string& method, FormFields param, std::function<void(const T&)> onRequestSuccess,
              OnText onError) {
        OnText failed = Noting(method, onError);
        Send(
            method, std::move(param),
            [onRequestSuccess = std::move(onRequestSuccess), onError = failed](const std::string& text) {
                std::string error;
                const auto envelope = ReadEnvelope(text, &error);
                T payload{};
                if (!envelope) {
                    Fail(onError, "malformed answer: " + error);
                } else if (envelope->code != 200) {
                    Fail(onError,
                         envelope->msg.empty() ? "refused with code " + std::to_string(envelope->code) : envelope->msg);
                } else if (!ReadPayload(envelope->data, payload, &error)) {
                    Fail(onError, "malformed answer: " + error);
                } else if (onRequestSuccess) {
                    onRequestSuccess(payload);
                }
            },
            onError);
    }

    // The signed post itself: onFinish gets the answer's text. False when
    // nothing was sent (no fields).
    bool Send(const std::string& method, FormFields param, OnText onFinish, OnText onError);

    // The JSON call to serverUrl: {"method": method, "params": param}, in UTF-8,
    // signed by its headers; the parsed answer goes to onRequestSuccess.
    template <class T>
    void Request(const std::string& method, const nlohmann::ordered_json& param,
                 std::function<void(const T&)> onRequestSuccess, OnText onError) {
        OnText failed = Noting(method, onError);
        SendJson(
            method, param,
            [onRequestSuccess = std::move(onRequestSuccess), onError = failed](const std::string& text) {
                std::string why;
                const auto j = engine::ParseOutsideJson(text, &why);
                std::string error = "the answer is " + why;
                T payload{};
                if (j.is_discarded() || !ReadPayload(j, payload, &error)) {
                    Fail(onError, "malformed answer: " + error);
                } else if (onRequestSuccess) {
                    onRequestSuccess(payload);
                }
            },
            onError);
    }
    void SendJson(const std::string& method, const nlohmann::ordered_json& param, OnText onFinish, OnText onError);

    std::size_t InFlight() const { return tickets_.size(); }
    // Other settings than the data folder's (tests).
    void SetSettings(const LeaderboardSettings& settings) { settings_ = settings; }

private:
    static void Fail(const OnText& onError, const std::string& text) {
        if (onError) onError(text);
    }
    std::string TimeStamp();
    // onError that also records the failure for the dump (an answer that does not read).
    OnText Noting(const std::string& method, OnText onError);
    void Start(const engine::WebRequest& request, std::function<void(const engine::WebResponse&)> onDone);

    LeaderboardSettings settings_;
    std::map<std::uint64_t, engine::WebTicket> tickets_;
    std::uint64_t nextTicket_ = 0;
};

}  // namespace game
