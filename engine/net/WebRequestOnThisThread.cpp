#include "engine/net/WebRequestOnThisThread.h"

#include <chrono>
#include <thread>

#include "engine/net/WebBackend.h"

namespace engine {
namespace {

// Between two looks at the transfer: short next to any answer over the network.
constexpr auto kPollPause = std::chrono::milliseconds(1);
// Past the request's own timeout, for a transport that would not end it.
constexpr auto kTimeoutMargin = std::chrono::milliseconds(500);

}  // namespace

WebResponse SendOnThisThread(const WebRequest& request) {
    const std::unique_ptr<WebBackend> backend = MakePlatformWebBackend();
    constexpr WebBackend::Id kId = 1;
    backend->Start(kId, request);
    const auto giveUp =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(request.totalTimeoutMs) + kTimeoutMargin;
    WebBackend::Finished finished;
    for (;;) {
        backend->Poll(finished);
        for (auto& [id, response] : finished) {
            if (id == kId) return std::move(response);
        }
        finished.clear();
        if (std::chrono::steady_clock::now() >= giveUp) break;
        std::this_thread::sleep_for(kPollPause);
    }
    backend->Cancel(kId);
    return WebResponse{0, {}, "no answer in time"};
}

}  // namespace engine
