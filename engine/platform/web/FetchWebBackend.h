#pragma once
#include <cstddef>
#include <map>

#include "engine/net/WebBackend.h"

namespace engine {

// The web build's transport: the browser's fetch (through emscripten's fetch
// API, asynchronous, on the main thread). The browser applies its own rules on
// top: a server of another origin must allow the page's origin (CORS), and
// the connect time-out is part of the total one.
class FetchWebBackend final : public WebBackend {
public:
    FetchWebBackend() = default;
    ~FetchWebBackend() override;
    FetchWebBackend(const FetchWebBackend&) = delete;
    FetchWebBackend& operator=(const FetchWebBackend&) = delete;

    void Start(Id id, const WebRequest& request) override;
    void Cancel(Id id) override;
    void Poll(Finished& finished) override;
    std::size_t InFlight() const override { return transfers_.size(); }

    struct Transfer;

private:
    friend struct Transfer;
    void Ended(Transfer& transfer, WebResponse response);

    std::map<Id, Transfer*> transfers_;  // in flight; each is owned by its fetch (see the .cpp)
    Finished finished_;
};

}  // namespace engine
