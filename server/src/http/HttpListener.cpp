#include "HttpListener.h"

#include <sys/socket.h>

#include <stdexcept>

#include "../Limits.h"
#include "../Numbers.h"
#include "AccessLog.h"

namespace server {
namespace {

constexpr int LISTEN_BACKLOG = 1024;

const char* ErrorMessage(int status) {
    switch (status) {
        case 400:
            return "malformed request";
        case 404:
            return "unknown path";
        case 405:
            return "method not allowed";
        case 413:
            return "body too large";
        case 414:
            return "address too long";
        default:
            return status >= 500 ? "internal error" : "request refused";
    }
}

}  // namespace

HttpListener::HttpListener(ListenerSettings settings) : settings_(std::move(settings)) {
    int threads = settings_.threads;
    http_.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    http_.set_keep_alive_max_count(1000000);
    http_.set_keep_alive_timeout(5);
    http_.set_read_timeout(5);
    http_.set_write_timeout(5);
    http_.set_tcp_nodelay(true);
    http_.set_payload_max_length(limits::BODY_BYTES);

    http_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        CurrentTrace().start = std::chrono::steady_clock::now();
        bool allowed = AllowedOrigin(request);
        if (allowed) {
            response.set_header("Access-Control-Allow-Origin", request.get_header_value("Origin"));
            response.set_header("Vary", "Origin");
        }
        if (request.method == "OPTIONS") {
            if (allowed && request.has_header("Access-Control-Request-Method")) {
                response.status = 204;
                response.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
                response.set_header("Access-Control-Allow-Headers",
                                    "Content-Type, X-Timestamp, X-Hmac, X-Device-Key, X-Device-Sign");
                response.set_header("Access-Control-Max-Age", "600");
            } else {
                Send(response, settings_.refusal({403, "origin not allowed"}));
            }
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    http_.Get("/healthz", [this](const httplib::Request&, httplib::Response& response) {
        bool healthy = !settings_.healthy || settings_.healthy();
        response.status = healthy ? 200 : 503;
        response.set_content(healthy ? "ok\n" : "store unreachable\n", "text/plain");
    });

    // Errors httplib answers itself (unknown paths, oversized bodies) get the listener's format.
    http_.set_error_handler(
        httplib::Server::HandlerWithResponse([this](const httplib::Request&, httplib::Response& response) {
            if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            Send(response, settings_.refusal({response.status, ErrorMessage(response.status)}));
            return httplib::Server::HandlerResponse::Handled;
        }));

    http_.set_exception_handler([this](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
        try {
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "request failed: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "request failed\n");
        }
        Send(response, settings_.refusal({500, "internal error"}));
    });

    if (settings_.accessLog) {
        const char* name = settings_.name;
        http_.set_logger([name](const httplib::Request& request, const httplib::Response& response) {
            WriteAccessLine(name, request, response);
        });
    }
}

bool HttpListener::AllowedOrigin(const httplib::Request& request) const {
    if (settings_.corsOrigins.empty() || !request.has_header("Origin")) return false;
    std::string origin = request.get_header_value("Origin");
    for (const std::string& allowed : settings_.corsOrigins) {
        if (origin == allowed) return true;
    }
    return false;
}

int HttpListener::Bind(const ListenAddress& address) {
    // cpp-httplib listens with a backlog of 5, so a burst of new connections would see SYNs
    // dropped and retried a second later. The socket is noted here and its backlog raised below.
    int listening = -1;
    http_.set_socket_options([&listening](socket_t socket) {
        int on = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        listening = socket;
    });
    int port = address.port;
    if (port == 0) {
        port = http_.bind_to_any_port(address.host);
    } else if (!http_.bind_to_port(address.host, port)) {
        port = -1;
    }
    if (port <= 0) {
        throw std::runtime_error("cannot listen on " + address.host + ":" + std::to_string(address.port));
    }
    if (listening >= 0) ::listen(listening, LISTEN_BACKLOG);
    return port;
}

bool HttpListener::Serve() {
    return http_.listen_after_bind();
}

std::optional<Refusal> HttpListener::ReadBody(const httplib::Request& request, const httplib::ContentReader& reader,
                                              httplib::Response& response, std::string& body) {
    bool tooLarge = false;
    if (request.has_header("Content-Length")) {
        const std::string length = request.get_header_value("Content-Length");
        auto value = ParseDigits(length, 18);
        if (length.size() > 18 || (value && *value > static_cast<std::int64_t>(limits::BODY_BYTES))) tooLarge = true;
    }
    if (tooLarge) {
        response.set_header("Connection", "close");
        return Refusal{413, "body too large"};
    }
    bool read = reader([&](const char* data, std::size_t length) {
        if (body.size() + length > limits::BODY_BYTES) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    });
    if (!read || tooLarge) {
        // The rest of the body is still on the wire; the connection cannot carry another request.
        response.set_header("Connection", "close");
        return tooLarge ? Refusal{413, "body too large"} : Refusal{400, "body cut short"};
    }
    return std::nullopt;
}

void HttpListener::Send(httplib::Response& response, const Answer& answer) const {
    response.status = answer.status;
    response.set_content(answer.body, answer.contentType.c_str());
    CurrentTrace().reason = answer.reason;
}

}  // namespace server
