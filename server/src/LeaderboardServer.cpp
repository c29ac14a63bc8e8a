/*
 * Builds the service from its parts and runs it until it is told to stop. Settings gives each
 * listener the common configuration, and each then adds a route that turns a matching request into
 * an answer or returns nothing for the rest. Bind gives the listeners their addresses before Run
 * serves on one thread per listener. Run and Stop meet through mutex_, wake_ and the two values
 * stopping_ and listenersDone_.
 */
#include "LeaderboardServer.h"

#include <chrono>
#include <thread>
#include <vector>

namespace server {
namespace {

// The callbacks keep references to the store and the metrics and a bare pointer to `name`, so all
// three must outlive the listener; the names passed here are literals.
ListenerSettings Settings(const ServerOptions& options, const char* name, std::function<Answer(const Refusal&)> refusal,
                          Store& store, Metrics& metrics) {
    ListenerSettings settings;
    settings.name = name;
    settings.threads = options.threads;
    settings.ioThreads = options.ioThreads;
    settings.maxConnections = options.maxConnections;
    settings.maxConnectionsPerPeer = options.maxConnectionsPerPeer;
    settings.accessLog = options.accessLog;
    settings.corsOrigins = options.corsOrigins;
    settings.refusal = std::move(refusal);
    settings.healthy = [&store] { return store.Ping(); };
    settings.degraded = [&store] { return store.Degraded(); };
    settings.observe = [&metrics, name](std::string_view path, int status,
                                        std::chrono::steady_clock::duration elapsed) {
        metrics.Observe(name, path, status, elapsed);
    };
    return settings;
}

// Accepted signatures are kept in the store, where every server on it sees them.
SigningSettings RememberedIn(SigningSettings signing, Store& store) {
    // Refers to the store without owning it, so the store has to outlive the signing object that
    // receives these settings.
    signing.remember = [&store](const std::string& signature, std::int64_t nowMs, std::int64_t expiresAtMs) {
        return store.RememberSignature(signature, nowMs, expiresAtMs);
    };
    return signing;
}

// "/v1/<appName>/<method>": the two segments, which may be empty.
std::optional<std::pair<std::string_view, std::string_view>> FormPath(std::string_view path) {
    static constexpr std::string_view PREFIX = "/v1/";
    if (!path.starts_with(PREFIX)) return std::nullopt;
    std::string_view rest = path.substr(PREFIX.size());
    std::size_t slash = rest.find('/');
    // Exactly one slash may follow the prefix: "/v1/game/post" gives "game" and "post", "/v1//get"
    // gives an empty name, and "/v1/a/b/c" gives nothing.
    if (slash == std::string_view::npos || rest.find('/', slash + 1) != std::string_view::npos) return std::nullopt;
    // Both parts are views into `path` and last no longer than it does.
    return std::pair{rest.substr(0, slash), rest.substr(slash + 1)};
}

}  // namespace

// Members are built in the order the class declares them, whatever the order here. The store comes
// before all that refer to it, the clock is copied before `signing` is moved away, and signing_ is
// ready when devices_ asks it about legacy. The parameter `store` is empty after its move, so the
// code uses *store_.
LeaderboardServer::LeaderboardServer(const ServerOptions& options, SigningSettings signing,
                                     std::unique_ptr<Store> store, BoardCatalog boards)
    : options_(options),
      store_(std::move(store)),
      boards_(std::move(boards)),
      clock_(signing.clock),
      signing_(RememberedIn(std::move(signing), *store_)),
      devices_(*store_, signing_.AcceptsLegacy()),
      forms_(*store_, signing_, devices_, boards_, clock_),
      jsonCalls_(*store_, signing_, devices_, boards_, clock_),
      formListener_([this, &options] {
          ListenerSettings settings = Settings(options, "form", EnvelopeRefusal, *store_, metrics_);
          // Captures only `this`: `options` is a reference that may be gone once the constructor
          // returns, while the route runs later.
          settings.route = [this](const IncomingRequest& request) -> std::optional<Answer> {
              auto segments = FormPath(request.path);
              if (request.method != "POST" || !segments) return std::nullopt;
              return forms_.Handle(segments->first, segments->second, request.body);
          };
          return settings;
      }()),
      jsonListener_([this, &options] {
          ListenerSettings settings = Settings(options, "json", JsonError, *store_, metrics_);
          settings.route = [this](const IncomingRequest& request) -> std::optional<Answer> {
              if (request.method != "POST" || request.path != "/") return std::nullopt;
              // The body stays a view into the request, which is fine because Handle finishes
              // before the route returns.
              JsonCall call;
              call.contentType = request.Header("Content-Type").value_or("");
              call.timestamp = request.Header("X-Timestamp");
              call.hmac = request.Header("X-Hmac");
              call.deviceKey = request.Header("X-Device-Key");
              call.deviceSign = request.Header("X-Device-Sign");
              call.body = request.body;
              return jsonCalls_.Handle(call);
          };
          return settings;
      }()) {
    if (options.metrics) {
        ListenerSettings settings = Settings(options, "metrics", JsonError, *store_, metrics_);
        // Replaces the shared thread counts and turns the access log off for this listener alone.
        settings.threads = 1;
        settings.ioThreads = 1;
        settings.accessLog = false;
        settings.route = [this](const IncomingRequest& request) -> std::optional<Answer> {
            if ((request.method != "GET" && request.method != "HEAD") || request.path != "/metrics")
                return std::nullopt;
            // Stats may throw when the store fails; the scrape then gets a 503 instead of figures.
            try {
                return Answer{200, metrics_.Text(store_->Stats()), "text/plain; version=0.0.4; charset=utf-8", ""};
            } catch (const StoreError& error) {
                return Answer{503, std::string("store unreachable: ") + error.what() + "\n", "text/plain", ""};
            }
        };
        metricsListener_ = std::make_unique<HttpListener>(std::move(settings));
    }
}

// Members go in reverse order, so the listeners are destroyed before the services and the store
// that their routes use.
LeaderboardServer::~LeaderboardServer() = default;

void LeaderboardServer::Bind() {
    formPort_ = formListener_.Bind(options_.form);
    jsonPort_ = jsonListener_.Bind(options_.json);
    if (metricsListener_) metricsPort_ = metricsListener_->Bind(*options_.metrics);
}

bool LeaderboardServer::Run() {
    // Meant for one call per object, since nothing sets listenersDone_ or stopping_ back.
    std::vector<HttpListener*> listeners{&formListener_, &jsonListener_};
    if (metricsListener_) listeners.push_back(metricsListener_.get());
    std::atomic<bool> failed = false;
    std::vector<std::thread> threads;
    for (HttpListener* listener : listeners) {
        // `listener` is captured by value because it changes with each turn of the loop. The
        // locals captured by reference stay valid, as the threads are joined before Run returns.
        threads.emplace_back([&, listener] {
            if (!listener->Serve()) failed = true;
            std::lock_guard lock(mutex_);
            ++listenersDone_;
            wake_.notify_all();
        });
    }
    {
        std::unique_lock lock(mutex_);
        // One listener ending is enough to bring the others down. A Stop made before Run is seen
        // here at once, because the flag stays set.
        wake_.wait(lock, [&] { return stopping_ || listenersDone_ > 0; });
    }
    // A listener may not have started accepting yet when the stop comes: ask until all are done.
    for (;;) {
        // Called without holding mutex_, which each finishing thread needs in order to report
        // itself done.
        for (HttpListener* listener : listeners) listener->Stop();
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::milliseconds(20),
                           [&] { return listenersDone_ == static_cast<int>(listeners.size()); })) {
            break;
        }
    }
    for (std::thread& thread : threads) thread.join();
    // A listener's failure counts only if no stop was asked for.
    return !failed || stopping_;
}

// Only raises the flag and returns without waiting; Run does the stopping. Setting it under the
// mutex keeps the wake-up from slipping in between Run's test and its sleep.
void LeaderboardServer::Stop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
}

}  // namespace server
