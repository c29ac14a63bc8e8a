/*
 * Pairs started transfers with their completions and delivers the answers once a frame.
 * WebRequests owns the shared core, with the backend and the map of waiting completions, while a
 * ticket has just a weak reference and an id. Send fills the map; Cancel or Poll, whichever comes
 * first, takes the entry out, so a completion runs at most once.
 */
#include "engine/net/WebRequests.h"

#include <exception>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace engine {

struct WebTicket::Core {
    std::unique_ptr<WebBackend> backend;
    std::map<WebBackend::Id, WebRequests::Completion> waiting;
    WebBackend::Id nextId = 1;
    std::size_t started = 0;

    void Cancel(WebBackend::Id id) {
        // An id that was already delivered is no longer in the map, so a ticket dropped after its
        // answer leaves the backend alone.
        if (waiting.erase(id) > 0 && backend) backend->Cancel(id);
    }
};

WebTicket::WebTicket(WebTicket&& other) noexcept : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}

WebTicket& WebTicket::operator=(WebTicket&& other) noexcept {
    if (this != &other) {
        Cancel();
        core_ = std::move(other.core_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

bool WebTicket::Pending() const {
    auto core = core_.lock();
    return core && core->waiting.contains(id_);
}

void WebTicket::Cancel() {
    if (auto core = core_.lock()) core->Cancel(id_);
    core_.reset();
    id_ = 0;
}

WebRequests::WebRequests(Engine& engine) : core_(std::make_shared<WebTicket::Core>()) {
    core_->backend = MakePlatformWebBackend();
    engine.AddFrameStartHook([this] { Poll(); });
}

WebRequests::~WebRequests() {
    // Tickets that outlive the engine find no core and do nothing.
    core_->waiting.clear();
}

WebTicket WebRequests::Send(const WebRequest& request, Completion onDone) {
    const WebBackend::Id id = core_->nextId++;
    core_->waiting.emplace(id, std::move(onDone));
    ++core_->started;
    core_->backend->Start(id, request);
    return WebTicket(core_, id);
}

void WebRequests::Poll() {
    WebBackend::Finished finished;
    core_->backend->Poll(finished);
    for (auto& [id, response] : finished) {
        auto it = core_->waiting.find(id);
        if (it == core_->waiting.end()) continue;  // cancelled meanwhile
        // Taken out of the map before the call, so the completion may send or cancel requests, or
        // drop its own ticket, without upsetting this loop.
        Completion done = std::move(it->second);
        core_->waiting.erase(it);
        if (!done) continue;
        // Caught per request, so the remaining answers are still delivered.
        try {
            done(response);
        } catch (const std::exception& e) {
            Log::Error(std::string("web request completion threw: ") + e.what());
        }
    }
}

std::size_t WebRequests::InFlight() const {
    return core_->waiting.size();
}

std::size_t WebRequests::Started() const {
    return core_->started;
}

void WebRequests::SetBackend(std::unique_ptr<WebBackend> backend) {
    // Ids keep counting up across backends, so an old ticket cannot match a request on the new
    // one.
    core_->waiting.clear();
    core_->backend = std::move(backend);
}

}  // namespace engine
