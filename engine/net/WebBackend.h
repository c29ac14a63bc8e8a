#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/net/WebRequest.h"

namespace engine {

// The transport under WebRequests. One implementation per platform: libcurl's
// multi interface on the desktop (engine/net/curl), the browser's fetch in the
// web build. Everything is called on the main thread, and nothing may block:
// Poll only collects what has finished since the last call.
class WebBackend {
public:
    using Id = std::uint64_t;
    using Finished = std::vector<std::pair<Id, WebResponse>>;

    virtual ~WebBackend() = default;
    // Starts a transfer. A request that cannot even start (a malformed
    // address) still finishes, with its error, at a later Poll.
    virtual void Start(Id id, const WebRequest& request) = 0;
    // Forgets a transfer: it is stopped and never reported.
    virtual void Cancel(Id id) = 0;
    // Moves the transfers along and appends those that ended to `finished`.
    virtual void Poll(Finished& finished) = 0;
    virtual std::size_t InFlight() const = 0;
};

// The platform's transport (defined by the one backend file that is built).
std::unique_ptr<WebBackend> MakePlatformWebBackend();
// Sets up what every transport of the process shares (a library's own
// start-up, a millisecond or so), so that the first request does not pay for
// it. Optional; MakePlatformWebBackend does it anyway.
void PreparePlatformWeb();

}  // namespace engine
