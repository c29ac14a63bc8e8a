#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>

#include "engine/net/WebBackend.h"
#include "engine/net/WebRequest.h"

namespace engine {

class Engine;

// Keeps a request alive: when the ticket goes (its owner is destroyed with its
// scene), the request is cancelled and its completion never runs. Move-only.
class WebTicket {
public:
    WebTicket() = default;
    ~WebTicket() { Cancel(); }
    WebTicket(WebTicket&& other) noexcept;
    WebTicket& operator=(WebTicket&& other) noexcept;
    WebTicket(const WebTicket&) = delete;
    WebTicket& operator=(const WebTicket&) = delete;

    // True until the completion has run or the request was cancelled.
    bool Pending() const;
    void Cancel();

private:
    friend class WebRequests;
    struct Core;
    WebTicket(std::weak_ptr<Core> core, WebBackend::Id id) : core_(std::move(core)), id_(id) {}

    std::weak_ptr<Core> core_;
    WebBackend::Id id_ = 0;
};

// The engine's web requests (an engine service). Transfers run beside the
// frame loop and never hold it up; each frame, right after input, finished
// transfers hand their answer to their completion, which therefore runs on
// the main loop, exactly once per request (never for a cancelled one).
class WebRequests {
public:
    using Completion = std::function<void(const WebResponse&)>;

    explicit WebRequests(Engine& engine);
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // Starts a request; keep the ticket for as long as the answer is wanted.
    [[nodiscard]] WebTicket Send(const WebRequest& request, Completion onDone);

    // Delivers finished transfers (called by the frame loop; tests may call it).
    void Poll();
    std::size_t InFlight() const;
    // Requests started since the engine began.
    std::size_t Started() const;

    // Another transport (the web build's, a test's); requests in flight on the
    // old one are cancelled without their completions.
    void SetBackend(std::unique_ptr<WebBackend> backend);

private:
    std::shared_ptr<WebTicket::Core> core_;
};

}  // namespace engine
