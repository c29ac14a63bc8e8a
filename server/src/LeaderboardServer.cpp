#include "LeaderboardServer.h"

#include <chrono>
#include <thread>

namespace server {
namespace {

ListenerSettings Settings(const ServerOptions& options, const char* name, std::function<Answer(const Refusal&)> refusal,
                          Store& store) {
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
    return settings;
}

// "/v1/<appName>/<method>": the two segments, which may be empty.
std::optional<std::pair<std::string_view, std::string_view>> FormPath(std::string_view path) {
    static constexpr std::string_view PREFIX = "/v1/";
    if (!path.starts_with(PREFIX)) return std::nullopt;
    std::string_view rest = path.substr(PREFIX.size());
    std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos || rest.find('/', slash + 1) != std::string_view::npos) return std::nullopt;
    return std::pair{rest.substr(0, slash), rest.substr(slash + 1)};
}

}  // namespace

LeaderboardServer::LeaderboardServer(const ServerOptions& options, SigningSettings signing,
                                     std::unique_ptr<Store> store, BoardCatalog boards)
    : options_(options),
      store_(std::move(store)),
      boards_(std::move(boards)),
      clock_(signing.clock),
      signing_(std::move(signing)),
      devices_(*store_, signing_.AcceptsLegacy()),
      forms_(*store_, signing_, devices_, boards_, clock_),
      jsonCalls_(*store_, signing_, devices_, boards_, clock_),
      formListener_([this, &options] {
          ListenerSettings settings = Settings(options, "form", EnvelopeRefusal, *store_);
          settings.route = [this](const IncomingRequest& request) -> std::optional<Answer> {
              auto segments = FormPath(request.path);
              if (request.method != "POST" || !segments) return std::nullopt;
              return forms_.Handle(segments->first, segments->second, request.body);
          };
          return settings;
      }()),
      jsonListener_([this, &options] {
          ListenerSettings settings = Settings(options, "json", JsonError, *store_);
          settings.route = [this](const IncomingRequest& request) -> std::optional<Answer> {
              if (request.method != "POST" || request.path != "/") return std::nullopt;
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
      }()) {}

LeaderboardServer::~LeaderboardServer() = default;

void LeaderboardServer::Bind() {
    formPort_ = formListener_.Bind(options_.form);
    jsonPort_ = jsonListener_.Bind(options_.json);
}

bool LeaderboardServer::Run() {
    std::atomic<bool> failed = false;
    auto serve = [&](HttpListener& listener) {
        return std::thread([&] {
            if (!listener.Serve()) failed = true;
            std::lock_guard lock(mutex_);
            ++listenersDone_;
            wake_.notify_all();
        });
    };
    std::thread form = serve(formListener_);
    std::thread json = serve(jsonListener_);
    {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || listenersDone_ > 0; });
    }
    // A listener may not have started accepting yet when the stop comes: ask until both are done.
    for (;;) {
        formListener_.Stop();
        jsonListener_.Stop();
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::milliseconds(20), [&] { return listenersDone_ == 2; })) break;
    }
    form.join();
    json.join();
    return !failed || stopping_;
}

void LeaderboardServer::Stop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
}

}  // namespace server
