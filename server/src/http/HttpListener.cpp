/*
 * Accepts TCP connections and runs each as a coroutine that reads a request, has it answered and
 * writes the reply, over and over until one side closes. Accept admits a connection to the table
 * and spawns its Session; the Session reads and checks the request on an I/O thread, then hands it
 * to Respond on the worker pool and resumes to write. The table's idle and in-flight marks, kept
 * current by the Session, decide what may be pushed out and what a stop closes first. Bind must
 * come before Serve, which returns once a stop has let the last connection go.
 */
#include "HttpListener.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "../Limits.h"
#include "AccessLog.h"
#include "ConnectionTable.h"
#include "ResponseText.h"

namespace server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Connections the kernel may hold before Accept takes them; the system can cap this lower.
constexpr int LISTEN_BACKLOG = 1024;
// Makes each co_await return the error as the first tuple element instead of throwing, so a
// dropped connection or a timeout is an ordinary branch.
constexpr auto NO_THROW = asio::as_tuple(asio::use_awaitable);

// Statuses without a text of their own fall back by class: 503 gives "internal error", 405 gives
// "request refused".
const char* ErrorMessage(int status) {
    switch (status) {
        case 400:
            return "malformed request";
        case 404:
            return "unknown path";
        case 413:
            return "body too large";
        case 431:
            return "request head too large";
        default:
            return status >= 500 ? "internal error" : "request refused";
    }
}

bool AllDigits(std::string_view text) {
    // Eighteen digits at most, 999999999999999999, still fit a signed 64-bit number. Empty text is
    // refused, and so are a sign, a space or a list such as "5, 5".
    if (text.empty() || text.size() > 18) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The body's framing must be unambiguous: one Content-Length of plain digits, or one
// Transfer-Encoding that is exactly chunked, never both. Anything else could be read one way
// here and another by a proxy in front.
bool FramingIsSound(const http::request<http::string_body>& request) {
    std::size_t lengths = 0, encodings = 0;
    for (const auto& field : request) {
        if (field.name() == http::field::content_length) {
            ++lengths;
            if (!AllDigits(field.value())) return false;
        } else if (field.name() == http::field::transfer_encoding) {
            ++encodings;
            if (!beast::iequals(field.value(), "chunked")) return false;
        }
    }
    // A request without a body has neither field and passes with 0 + 0; two equal Content-Length
    // fields count 2 and fail.
    return lengths <= 1 && encodings <= 1 && lengths + encodings <= 1;
}

// Returns -1 for anything but a hex digit, which tells DecodedPath to leave the percent sign as it
// stands.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The target's path, percent-decoded as routes have always seen it; the query is dropped.
std::string DecodedPath(std::string_view target) {
    // The query is cut before decoding, so an encoded question mark (%3F) stays part of the path.
    // Without a '?' the whole target is kept.
    target = target.substr(0, target.find('?'));
    std::string path;
    for (std::size_t i = 0; i < target.size(); ++i) {
        // Both digits must lie inside the target: "%41" has size 3 and passes at i = 0 (2 < 3),
        // while a trailing "%4" is copied literally.
        if (target[i] == '%' && i + 2 < target.size()) {
            int high = HexValue(target[i + 1]);
            int low = HexValue(target[i + 2]);
            if (high >= 0 && low >= 0) {
                // For example %2F gives 2 * 16 + 15 = 47, a slash. Decoding is done once: "%2541"
                // becomes "%41" and no further.
                path += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        path += target[i];
    }
    return path;
}

// What goes back for one request, before it is written.
struct Reply {
    ResponseHead head;
    std::string body;
    std::string reason;  // for the access log
    bool withBody = true;
};

}  // namespace

struct HttpListener::State {
    explicit State(ListenerSettings s)
        : settings(std::move(s)),
          workers(static_cast<std::size_t>(std::max(1, settings.threads))),
          table(settings.maxConnections, settings.maxConnectionsPerPeer) {}

    // Must stay the first member: the constructor moves its argument in here, then sizes the
    // workers and the table from this copy.
    ListenerSettings settings;
    // Declared before the acceptor and the grace timer, which are built on it and must be
    // destroyed first.
    asio::io_context io;
    tcp::acceptor acceptor{io};
    asio::thread_pool workers;
    ConnectionTable table;
    std::atomic<bool> stopping = false;
    asio::steady_timer grace{io};

    asio::awaitable<void> Accept();
    asio::awaitable<void> Session(std::shared_ptr<beast::tcp_stream> stream, ConnectionTable::Handle entry,
                                  std::string peer, int port);
    asio::awaitable<bool> Write(beast::tcp_stream& stream, const std::string& text);
    Reply Respond(const IncomingRequest& request) const;
    Reply Refuse(int status, ResponseHead head = {}) const;
    bool AllowedOrigin(const IncomingRequest& request) const;
    void SessionEnded(const ConnectionTable::Handle& entry);
};

HttpListener::HttpListener(ListenerSettings settings) : state_(std::make_unique<State>(std::move(settings))) {}

HttpListener::~HttpListener() {
    // Waits for pool work while the state it refers to still exists; the state is destroyed only
    // after this body.
    state_->workers.join();
}

int HttpListener::Bind(const ListenAddress& address) {
    try {
        tcp::resolver resolver(state_->io);
        auto endpoints = resolver.resolve(address.host, std::to_string(address.port),
                                          tcp::resolver::numeric_service | tcp::resolver::passive);
        // Only the first address the host resolves to is bound.
        tcp::endpoint endpoint = endpoints.begin()->endpoint();
        tcp::acceptor& acceptor = state_->acceptor;
        acceptor.open(endpoint.protocol());
        // Has to be set before bind to count; it lets a restarted server take the port while old
        // connections linger in TIME_WAIT.
        acceptor.set_option(asio::socket_base::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen(LISTEN_BACKLOG);
        // Asked of the socket, because with port 0 the system picks the number.
        return acceptor.local_endpoint().port();
    } catch (const std::exception&) {
        throw std::runtime_error("cannot listen on " + address.host + ":" + std::to_string(address.port));
    }
}

bool HttpListener::Serve() {
    State& s = *state_;
    if (!s.acceptor.is_open()) return false;
    // Spawned before any thread calls run, which would otherwise find no work and return at once.
    asio::co_spawn(s.io, s.Accept(), asio::detached);
    std::vector<std::thread> others;
    // Counts from 1 because the calling thread serves too: with ioThreads at 2, one extra thread
    // is started.
    for (int i = 1; i < s.settings.ioThreads; ++i) others.emplace_back([&s] { s.io.run(); });
    s.io.run();
    for (std::thread& thread : others) thread.join();
    // Routes still running finish before the store they use can go.
    s.workers.join();
    return true;
}

void HttpListener::Stop() {
    State& s = *state_;
    // Only the first call goes on; later ones return without arming the grace timer again.
    if (s.stopping.exchange(true)) return;
    asio::post(s.io, [&s] {
        beast::error_code ignored;
        s.acceptor.close(ignored);
        // Connections waiting for a request, or still sending one, have nothing in flight.
        s.table.CloseAllButInFlight();
        // The sweep above only asks connections to close, so idle ones still count here. With none
        // at all the timer is not armed, and nothing keeps run from returning.
        if (s.table.Size() == 0) return;
        // Requests in flight get the grace to finish; whatever is left then is closed.
        s.grace.expires_after(s.settings.stopGrace);
        // The error is ignored on purpose: a cancelled timer also lands here, normally with an
        // empty table and nothing to close.
        s.grace.async_wait([&s](const beast::error_code&) { s.table.CloseAll(); });
    });
}

void HttpListener::State::SessionEnded(const ConnectionTable::Handle& entry) {
    table.Remove(entry);
    // The last connection to leave during a stop cancels the grace timer; otherwise Serve would
    // sit out the rest of it, up to 1500 ms by default, because a pending wait keeps run from
    // returning.
    if (stopping && table.Size() == 0) asio::post(io, [this] { grace.cancel(); });
}

asio::awaitable<void> HttpListener::State::Accept() {
    for (;;) {
        // Each connection gets its own strand, so its coroutine and its close handler never run at
        // the same time although several threads run the context.
        auto [error, socket] = co_await acceptor.async_accept(asio::make_strand(io), NO_THROW);
        if (stopping || error == asio::error::operation_aborted || !acceptor.is_open()) co_return;
        if (error) {
            // Out of descriptors or a connection gone before it was taken: pause, so the loop
            // does not spin, and go on.
            asio::steady_timer pause(io, std::chrono::milliseconds(20));
            // At 20 ms a round, a lasting failure costs about 50 attempts a second at most.
            co_await pause.async_wait(NO_THROW);
            continue;
        }
        beast::error_code ignored;
        tcp::endpoint remote = socket.remote_endpoint(ignored);
        // Sends small answers at once instead of holding them back until earlier data is
        // acknowledged.
        socket.set_option(tcp::no_delay(true), ignored);
        auto stream = std::make_shared<beast::tcp_stream>(std::move(socket));
        std::string peer = remote.address().to_string();
        // May be called from any thread: the work is posted to the connection's strand, where
        // closing the socket makes a pending read or write fail and so ends the Session. Holding
        // the stream by shared pointer keeps it alive until the handler has run.
        auto close = [stream] {
            asio::post(stream->get_executor(), [stream] {
                beast::error_code ignore;
                stream->socket().shutdown(tcp::socket::shutdown_both, ignore);
                stream->socket().close(ignore);
            });
        };
        ConnectionTable::Handle entry = table.Admit(peer, close);
        if (!entry) {
            // Every place this peer could take is busy: closed at once, costing nothing more.
            stream->socket().close(ignored);
            continue;
        }
        // Taken out first, because the call below moves the stream away and its arguments are
        // evaluated in no fixed order.
        auto executor = stream->get_executor();
        asio::co_spawn(executor, Session(std::move(stream), std::move(entry), std::move(peer), remote.port()),
                       asio::detached);
    }
}

// Holds the text by reference, so it must live until the write completes; a temporary inside the
// caller's co_await expression does. The deadline set here replaces whichever one was running on
// the stream.
asio::awaitable<bool> HttpListener::State::Write(beast::tcp_stream& stream, const std::string& text) {
    stream.expires_after(settings.writeTimeout);
    auto [error, written] = co_await asio::async_write(stream, asio::buffer(text), NO_THROW);
    co_return !error;
}

// One turn of the loop is one request. Every break leads to the shutdown and SessionEnded at the
// end, which gives the connection's place back.
asio::awaitable<void> HttpListener::State::Session(std::shared_ptr<beast::tcp_stream> stream,
                                                   ConnectionTable::Handle entry, std::string peer, int port) {
    // Room for one whole request and a little: a client that pipelines cannot queue more.
    beast::flat_buffer buffer(settings.headBytes + limits::BODY_BYTES + 4096);
    for (;;) {
        table.SetIdle(entry, true);
        // Checked on each turn, since a stop may have swept the table while the last answer was
        // still being written and have passed this connection over as in flight.
        if (stopping) break;
        // Bytes left over from a pipelined request are already the start of the next one; waiting
        // for more first could stall until the idle timeout.
        if (buffer.size() == 0) {
            stream->expires_after(settings.idleTimeout);
            auto [error, read] = co_await stream->async_read_some(buffer.prepare(4096), NO_THROW);
            if (error) break;
            buffer.commit(read);
        }
        table.SetIdle(entry, false);
        // Taken after the first bytes arrive, so logged times leave out the idle wait.
        const auto start = std::chrono::steady_clock::now();

        http::request_parser<http::string_body> parser;
        parser.header_limit(static_cast<std::uint32_t>(settings.headBytes));
        parser.body_limit(limits::BODY_BYTES);
        // A fixed deadline for the whole head: sending a byte now and then does not extend it.
        stream->expires_after(settings.headDeadline);
        auto [headError, headBytes] = co_await http::async_read_header(*stream, buffer, parser, NO_THROW);
        std::optional<Reply> refusal;
        // The parser bounds the request line and the fields each; the limit is on both together.
        if (headError == http::error::header_limit || (!headError && headBytes > settings.headBytes)) {
            refusal = Refuse(431, {431, {{"Connection", "close"}}, false});
        } else if (headError == http::error::body_limit) {
            // As it has always been answered: the rest of the body is still on the way.
            refusal = Refuse(413, {413, {{"Connection", "close"}}, true});
        } else if (headError == beast::error::timeout || headError == http::error::end_of_stream ||
                   headError == http::error::partial_message || headError == asio::error::operation_aborted ||
                   headError == asio::error::connection_reset || headError == asio::error::eof ||
                   headError == asio::error::bad_descriptor) {
            break;  // gone, too slow, or closed by a stop: nobody to answer
        } else if (headError) {
            refusal = Refuse(400);
        } else if (!FramingIsSound(parser.get())) {
            refusal = Refuse(400, {400, {{"Connection", "close"}}, false});
        }
        if (refusal) {
            // The result does not matter, as the connection ends either way.
            co_await Write(*stream, ResponseText(refusal->head, refusal->body));
            if (settings.accessLog) {
                WriteAccessLine(settings.name, peer, port, "-", "-", refusal->head.status, refusal->body.size(), start,
                                refusal->reason);
            }
            if (settings.observe) settings.observe("-", refusal->head.status, std::chrono::steady_clock::now() - start);
            break;
        }

        // A request without a body is complete after its head and skips this block.
        if (!parser.is_done()) {
            // Such a client holds its body back until it sees this interim answer.
            if (beast::iequals(parser.get()[http::field::expect], "100-continue")) {
                if (!co_await Write(*stream, "HTTP/1.1 100 Continue\r\n\r\n")) break;
            }
            // Set after the interim answer, whose write put its own deadline on the stream.
            stream->expires_after(settings.bodyDeadline);
            auto [bodyError, bodyBytes] = co_await http::async_read(*stream, buffer, parser, NO_THROW);
            // A chunked body declares no length in its head, so going over the limit shows only
            // while it is being read.
            if (bodyError == http::error::body_limit) {
                Reply tooLarge = Refuse(413, {413, {{"Connection", "close"}}, true});
                co_await Write(*stream, ResponseText(tooLarge.head, tooLarge.body));
                break;
            }
            if (bodyError) break;
        }

        http::request<http::string_body> message = parser.release();
        IncomingRequest request;
        request.method = std::string(message.method_string());
        request.path = DecodedPath(message.target());
        for (const auto& field : message) request.headers.emplace_back(field.name_string(), field.value());
        request.body = std::move(message.body());
        request.peer = peer;
        request.peerPort = port;
        // keep_alive also weighs the HTTP version, so an HTTP/1.0 request may end the connection
        // without a Connection field. The second flag is true only when the client literally sent
        // "close", and decides whether the answer says so too.
        const bool clientCloses = !message.keep_alive();
        const bool askedToClose = beast::iequals(message[http::field::connection], "close");

        table.SetInFlight(entry, true);
        // The route runs on a worker thread while this coroutine is suspended, leaving the I/O
        // thread free. Capturing the request by reference works because it lives in the suspended
        // frame until the reply is back.
        Reply reply = co_await asio::co_spawn(
            workers, [this, &request]() -> asio::awaitable<Reply> { co_return Respond(request); }, asio::use_awaitable);
        // Read after the route has run, so a stop that came meanwhile makes this the connection's
        // last answer.
        const bool closing = clientCloses || stopping;
        if (askedToClose || stopping) {
            reply.head.headers.emplace_back("Connection", "close");
            reply.head.keepAliveNote = false;
        }
        bool written = co_await Write(*stream, ResponseText(reply.head, reply.body, reply.withBody));
        // Cleared only once the write is over; a stop's first sweep would otherwise cut the answer
        // off halfway.
        table.SetInFlight(entry, false);
        if (settings.accessLog) {
            WriteAccessLine(settings.name, peer, port, request.method, request.path, reply.head.status,
                            reply.body.size(), start, reply.reason);
        }
        if (settings.observe)
            settings.observe(request.path, reply.head.status, std::chrono::steady_clock::now() - start);
        if (!written || closing) break;
    }
    beast::error_code ignored;
    stream->socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream->socket().close(ignored);
    // Comes last, because during a stop an empty table is the sign that the grace can end.
    SessionEnded(entry);
}

// Builds an error reply in the listener's own format for a request refused before it reaches
// Respond. The head passed in supplies the extra headers and the keep-alive choice.
Reply HttpListener::State::Refuse(int status, ResponseHead head) const {
    Answer answer = settings.refusal({status, ErrorMessage(status)});
    Reply reply;
    reply.head = std::move(head);
    // The formatter's status replaces the one in the head, so the listener's format has the last
    // word on it.
    reply.head.status = answer.status;
    reply.head.headers.emplace_back("Content-Type", answer.contentType);
    reply.body = std::move(answer.body);
    reply.reason = answer.reason;
    return reply;
}

bool HttpListener::State::AllowedOrigin(const IncomingRequest& request) const {
    auto origin = request.Header("Origin");
    if (settings.corsOrigins.empty() || !origin) return false;
    for (const std::string& allowed : settings.corsOrigins) {
        // Compared exactly: a differing port, letter case or trailing slash is no match.
        if (*origin == allowed) return true;
    }
    return false;
}

// Runs on a worker thread, possibly for many requests at once, so the callbacks in the settings
// are called concurrently.
Reply HttpListener::State::Respond(const IncomingRequest& request) const {
    auto answerReply = [](Answer answer) {
        Reply reply;
        reply.head.status = answer.status;
        if (!answer.contentType.empty()) reply.head.headers.emplace_back("Content-Type", answer.contentType);
        reply.body = std::move(answer.body);
        reply.reason = std::move(answer.reason);
        return reply;
    };
    Reply reply;
    // Worked out once up front, so error answers also get the CORS headers and a browser page can
    // read them.
    const bool allowed = AllowedOrigin(request);
    try {
        if (request.method == "OPTIONS") {
            if (allowed && request.Header("Access-Control-Request-Method")) {
                reply.head.status = 204;
                reply.head.headers = {
                    {"Access-Control-Allow-Methods", "GET, POST, OPTIONS"},
                    {"Access-Control-Allow-Headers", "Content-Type, X-Timestamp, X-Hmac, X-Device-Key, X-Device-Sign"},
                    {"Access-Control-Max-Age", "600"}};
            } else {
                reply = answerReply(settings.refusal({403, "origin not allowed"}));
            }
        } else if ((request.method == "GET" || request.method == "HEAD") && request.path == "/healthz") {
            bool healthy = !settings.healthy || settings.healthy();
            // The reason is asked for only when healthy; an unhealthy service answers 503 whatever
            // it would be.
            std::string degraded = healthy && settings.degraded ? settings.degraded() : std::string();
            std::string text = !healthy           ? "store unreachable\n"
                               : degraded.empty() ? "ok\n"
                                                  : "degraded: " + degraded + "\n";
            reply = answerReply(Answer{healthy ? 200 : 503, std::move(text), "text/plain", ""});
        } else if (auto answer = settings.route ? settings.route(request) : std::nullopt) {
            reply = answerReply(std::move(*answer));
        } else {
            reply = answerReply(settings.refusal({404, ErrorMessage(404)}));
        }
    } catch (const std::exception& e) {
        // The detail goes to stderr only; the client sees the general message.
        std::fprintf(stderr, "request failed: %s\n", e.what());
        reply = answerReply(settings.refusal({500, "internal error"}));
    }
    if (request.method == "HEAD") {
        // The body stays in the reply so that its length can still be sent and logged.
        reply.withBody = false;
        reply.head.headers.emplace_back("Accept-Ranges", "bytes");
    }
    if (allowed) {
        reply.head.headers.emplace_back("Access-Control-Allow-Origin", *request.Header("Origin"));
        // Tells caches that the answer differs by origin, so one origin's copy is not served to
        // another.
        reply.head.headers.emplace_back("Vary", "Origin");
    }
    return reply;
}

}  // namespace server
