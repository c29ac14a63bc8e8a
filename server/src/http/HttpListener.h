// One listening address, event-driven on Boost.Beast/Asio: a few I/O threads run every
// connection as a coroutine, and the routes run on a pool of request threads, so a slow or idle
// client costs a little memory and never a thread. What every listener holds to, whatever its
// clients do: a request head of at most 16 KiB (431), the protocol's body limit (413), a
// deadline for the head and for an idle keep-alive connection, caps on open connections overall
// and per peer address, pipelined requests answered in order, strict framing (400), and a stop
// that ends within two seconds. Also shared by both listeners: /healthz, CORS, the error answers
// in the listener's own format and the access log.
#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../Answer.h"
#include "../ServerOptions.h"
#include "IncomingRequest.h"

namespace server {

struct ListenerSettings {
    const char* name = "form";  // in log lines
    int threads = 16;           // request threads, which run the routes
    int ioThreads = 2;
    bool accessLog = true;
    std::vector<std::string> corsOrigins;
    std::function<Answer(const Refusal&)> refusal;  // the listener's error format
    std::function<bool()> healthy;
    // Why the service runs on less than it should (empty when whole): /healthz still answers 200,
    // with the reason.
    std::function<std::string()> degraded;
    // Told of every answered request, for the metrics: the route is the path for a request that
    // was routed, "-" for one refused before it was read.
    std::function<void(std::string_view route, int status, std::chrono::steady_clock::duration elapsed)> observe;
    // The route: the answer to a request, or nothing for a path it does not serve (404).
    std::function<std::optional<Answer>(const IncomingRequest&)> route;

    std::size_t headBytes = 16384;  // request line and headers together
    std::size_t maxConnections = 4096;
    std::size_t maxConnectionsPerPeer = 256;
    std::chrono::milliseconds headDeadline{10000};  // from the request's first byte to its last header
    std::chrono::milliseconds bodyDeadline{10000};  // from the head to the body's last byte
    std::chrono::milliseconds idleTimeout{5000};    // a connection waiting for its next request
    std::chrono::milliseconds writeTimeout{5000};
    std::chrono::milliseconds stopGrace{1500};  // how long a stop lets requests in flight finish
};

class HttpListener {
public:
    explicit HttpListener(ListenerSettings settings);
    ~HttpListener();

    // Binds; returns the port (the chosen one for port 0). Throws when the address is taken.
    int Bind(const ListenAddress& address);
    // Serves until Stop; returns false when serving failed.
    bool Serve();
    // From any thread, also before Serve: stops taking connections, closes those with no request
    // in flight, lets the requests in flight finish within the grace and then closes the rest.
    void Stop();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace server
