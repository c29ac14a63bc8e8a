/*
 * Sends the leaderboard's requests, either as a signed form (Send) or as a JSON call signed in its
 * headers (SendJson). Both get their limits from WithLimits and go out through Start, which holds
 * a ticket for each request in flight. The answer is recorded in OnlineStatus and then passed to
 * the success or the error callback. Awake loads the settings that both kinds of request use. The
 * templates Post and Request build on these two and parse the text, using Noting for answers that
 * arrive but cannot be read.
 */
#include "game/net/HttpRequest.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/resources/Platform.h"
#include "game/data/Extensions.h"
#include "game/data/GameData.h"
#include "game/net/DeviceKey.h"
#include "game/net/OnlineStatus.h"

namespace game {

HttpRequest& HttpRequest::Instacne(engine::Engine& engine) {
    // An instance already marked for destruction is passed over, since its OnDestroy would cancel
    // a request started on it now.
    if (HttpRequest* existing = _instance.Get(); existing && !existing->gameObject().IsDestroyPending()) {
        return *existing;
    }
    return engine.CreateObject(OBJECT_NAME).AddComponent<HttpRequest>();
}

void HttpRequest::Awake() {
    ClaimInstance(_instance, this);
    settings_ = GameSettings::Of(engine()).leaderboard;
}

void HttpRequest::OnDestroy() {
    ReleaseInstance(_instance, this);
    tickets_.clear();  // cancels what is still in flight
}

std::string HttpRequest::TimeStamp() {
    return Extensions::GetTimeStamp(engine().GetPlatform().Now());
}

// Post and Request use this for answers that arrived but do not read. Send and SendJson have by
// then noted the answer as good, and this error replaces that entry. Transfer failures go to the
// plain onError, as they are noted already.
HttpRequest::OnText HttpRequest::Noting(const std::string& method, OnText onError) {
    engine::Engine& e = engine();
    return [&e, method, onError = std::move(onError)](const std::string& text) {
        e.Service<OnlineStatus>().NoteError(method, text);
        Fail(onError, text);
    };
}

void HttpRequest::Start(const engine::WebRequest& request, std::function<void(const engine::WebResponse&)> onDone) {
    // The key is drawn before sending because the callback needs it, while the ticket itself
    // exists only once Send returns.
    const std::uint64_t key = ++nextTicket_;
    auto ticket = engine().Service<engine::WebRequests>().Send(
        request, [this, key, onDone = std::move(onDone)](const engine::WebResponse& response) {
            // Erased before onDone runs, so a callback that asks InFlight does not find its own
            // finished request. After onDone this object is not touched again.
            tickets_.erase(key);
            onDone(response);
        });
    tickets_.emplace(key, std::move(ticket));
}

namespace {

// The one place where the limits are set, so form posts and JSON calls share the same timeouts and
// answer size.
engine::WebRequest WithLimits(engine::WebRequest request) {
    request.connectTimeoutMs = HttpRequest::CONNECT_TIMEOUT_MS;
    request.totalTimeoutMs = HttpRequest::TOTAL_TIMEOUT_MS;
    request.maxResponseBytes = HttpRequest::ANSWER_MAX_BYTES;
    return request;
}

// What a failed transfer tells: the server's own reason when it sent an
// envelope, else the transport's.
std::string FailureText(const engine::WebResponse& response) {
    if (!response.body.empty()) {
        if (auto envelope = ReadEnvelope(response.body, nullptr); envelope && !envelope->msg.empty()) {
            return envelope->msg;
        }
        // The second form a reason can take: {"error": "bad time"} yields "bad time". A body that
        // is not a JSON object, such as an HTML page, falls through to the transport's error.
        const auto j = engine::ParseOutsideJson(response.body);
        if (j.is_object() && j.contains("error") && j["error"].is_string()) return j["error"].get<std::string>();
    }
    return response.error;
}

// What a post's answer says of the device key: taken means registered (the
// server registers the key on an auth's first post); refused for the key
// means the auth is another device's. A refused upload is only logged: the
// player sees nothing new.
void NoteDeviceKey(engine::Engine& engine, const std::string& method, const engine::WebResponse& response) {
    if (method != "post") return;
    auto& key = engine.Service<DeviceKey>();
    if (response.Ok()) {
        // A successful transfer can still carry an envelope with another code. The key's state
        // then stays as it was.
        if (auto envelope = ReadEnvelope(response.body, nullptr); envelope && envelope->code == 200)
            key.NoteRegistered();
        return;
    }
    if (response.status == 0) return;  // no answer: nothing was refused
    const std::string text = FailureText(response);
    engine::Log::Warning("leaderboard: upload refused: " + text);
    // Status 401 alone does not mark the key as refused; the reason must also mention the device.
    // Other refusals are logged and leave the state alone.
    if (response.status == 401 && text.find("device") != std::string::npos) key.NoteRefused();
}

}  // namespace

// serviceAddress is joined as it stands, with no separator added, so it must bring its own closing
// slash.
bool HttpRequest::Send(const std::string& method, FormFields param, OnText onFinish, OnText onError) {
    // Neither callback will run in this case; the result is the caller's one sign of it.
    if (param.empty()) return false;
    GameData& data = GameData::Instance();
    const BasePlayerData& record = data.PlayerData();
    const FormFields form =
        RequestSigner::SignForm(std::move(param), settings_.appName, method, settings_.signSalt, TimeStamp(),
                                record.uId, record.ToString(), &engine().Service<DeviceKey>());
    // Each one segment of the path, whatever the settings say.
    const std::string url =
        settings_.serviceAddress + engine::UrlPathSegment(settings_.appName) + "/" + engine::UrlPathSegment(method);
    // The answer's handler captures the engine, not this object, as it needs nothing but services.
    engine::Engine& e = engine();
    Start(WithLimits(engine::WebRequest::Form(url, form)),
          [&e, method, onFinish = std::move(onFinish), onError = std::move(onError)](const engine::WebResponse& r) {
              auto& status = e.Service<OnlineStatus>();
              // Comes before the callbacks, so a callback that looks at the key's state sees what
              // this answer changed.
              NoteDeviceKey(e, method, r);
              // Exactly one of the two: a failure that carries a body is still a failure.
              if (!r.Ok()) {
                  const std::string text = FailureText(r);
                  status.NoteError(method, text);
                  Fail(onError, text);
              } else if (r.body.empty()) {
                  // A successful status without a body counts as a failure, so onFinish is never
                  // handed an empty text.
                  status.NoteError(method, "empty answer");
                  Fail(onError, "empty answer");
              } else {
                  // Noted before onFinish, so that an error found while reading the text
                  // overwrites this entry and not the other way round.
                  status.NoteAnswer(method, std::to_string(r.body.size()) + " bytes");
                  if (onFinish) onFinish(r.body);
              }
          });
    return true;
}

void HttpRequest::SendJson(const std::string& method, const nlohmann::ordered_json& param, OnText onFinish,
                           OnText onError) {
    nlohmann::ordered_json call;
    call["method"] = method;
    call["params"] = param;
    // Serialized once, and this same string is both signed and sent. Bytes that are not valid
    // UTF-8, for instance in a player's name, are replaced instead of making dump throw.
    const std::string body = call.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // One reading of the clock serves the header, the HMAC and the device signature. Separate
    // readings could differ, and the signatures would then not match the header.
    const std::string timestamp = TimeStamp();
    engine::WebRequest request =
        WithLimits(engine::WebRequest::Raw(settings_.serverUrl, "application/json; charset=utf-8", body));
    request.headers.emplace_back("X-Timestamp", timestamp);
    request.headers.emplace_back("X-Hmac", RequestSigner::SignJsonCall(method, timestamp, body, settings_.signSalt));
    // Without a device key both headers are left out and the call goes with the HMAC alone.
    if (const auto& key = engine().Service<DeviceKey>(); !key.PublicHex().empty()) {
        request.headers.emplace_back("X-Device-Key", key.PublicHex());
        request.headers.emplace_back("X-Device-Sign", key.Sign(RequestSigner::JsonCallText(method, timestamp, body)));
    }
    engine::Engine& e = engine();
    Start(request,
          [&e, method, onFinish = std::move(onFinish), onError = std::move(onError)](const engine::WebResponse& r) {
              auto& status = e.Service<OnlineStatus>();
              if (!r.Ok() || r.body.empty()) {
                  // An empty but successful answer has no reason to quote, so it gets the fixed
                  // text. Unlike Send, this path leaves the device key's state alone.
                  const std::string text = r.Ok() ? std::string(CONNECTION_FAILED) : FailureText(r);
                  status.NoteError(method, text);
                  Fail(onError, text);
                  return;
              }
              status.NoteAnswer(method, std::to_string(r.body.size()) + " bytes");
              if (onFinish) onFinish(r.body);
          });
}

}  // namespace game
