// One cpp-httplib server with what both listeners share: keep-alive, the thread pool, the body
// limit, /healthz, CORS, error answers in the listener's own format and the access log.
#pragma once
#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../Answer.h"
#include "../ServerOptions.h"

namespace server {

struct ListenerSettings {
    const char* name = "form";  // in log lines
    int threads = 64;
    bool accessLog = true;
    std::vector<std::string> corsOrigins;
    std::function<Answer(const Refusal&)> refusal;  // the listener's error format
    std::function<bool()> healthy;
};

class HttpListener {
public:
    explicit HttpListener(ListenerSettings settings);

    httplib::Server& Http() { return http_; }

    // Binds; returns the port (the chosen one for port 0). Throws when the address is taken.
    int Bind(const ListenAddress& address);
    // Serves until Stop; returns false when serving failed.
    bool Serve();
    void Stop() { http_.stop(); }
    bool IsRunning() const { return http_.is_running(); }

    // Reads the body, at most limits::BODY_BYTES of it; a refusal when it is longer or cut short.
    static std::optional<Refusal> ReadBody(const httplib::Request& request, const httplib::ContentReader& reader,
                                           httplib::Response& response,
                                           std::string& body);

    void Send(httplib::Response& response, const Answer& answer) const;

private:
    bool AllowedOrigin(const httplib::Request& request) const;

    ListenerSettings settings_;
    httplib::Server http_;
};

}  // namespace server
