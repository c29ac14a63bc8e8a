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
    settings.accessLog = options.accessLog;
    settings.corsOrigins = options.corsOrigins;
    settings.refusal = std::move(refusal);
    settings.healthy = [&store] { return store.Ping(); };
    return settings;
}

}  // namespace

LeaderboardServer::LeaderboardServer(const ServerOptions& options, SigningSettings signing,
                                     std::unique_ptr<Store> store)
    : options_(options),
      store_(std::move(store)),
      signing_(std::move(signing)),
      devices_(*store_, signing_.AcceptsLegacy()),
      forms_(*store_, signing_, devices_),
      jsonCalls_(*store_, signing_, devices_),
      formListener_(Settings(options, "form", EnvelopeRefusal, *store_)),
      jsonListener_(Settings(options, "json", JsonError, *store_)) {
    formListener_.Http().Post(
        R"(/v1/([^/]*)/([^/]*))",
        [this](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader) {
            std::string body;
            if (auto refusal = HttpListener::ReadBody(request, reader, response, body)) {
                formListener_.Send(response, EnvelopeRefusal(*refusal));
                return;
            }
            formListener_.Send(response, forms_.Handle(request.matches[1].str(), request.matches[2].str(), body));
        });
    jsonListener_.Http().Post("/", [this](const httplib::Request& request, httplib::Response& response,
                                          const httplib::ContentReader& reader) {
        std::string body;
        if (auto refusal = HttpListener::ReadBody(request, reader, response, body)) {
            jsonListener_.Send(response, JsonError(*refusal));
            return;
        }
        JsonCall call;
        call.contentType = request.get_header_value("Content-Type");
        if (request.has_header("X-Timestamp")) call.timestamp = request.get_header_value("X-Timestamp");
        if (request.has_header("X-Hmac")) call.hmac = request.get_header_value("X-Hmac");
        if (request.has_header("X-Device-Key")) call.deviceKey = request.get_header_value("X-Device-Key");
        if (request.has_header("X-Device-Sign")) call.deviceSign = request.get_header_value("X-Device-Sign");
        call.body = body;
        jsonListener_.Send(response, jsonCalls_.Handle(call));
    });
}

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
