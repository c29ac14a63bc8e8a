// The whole service: the store, both listeners and their handlers, and an orderly stop.
#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "DeviceKeys.h"
#include "FormService.h"
#include "JsonCallService.h"
#include "Metrics.h"
#include "RequestSigning.h"
#include "ServerOptions.h"
#include "http/HttpListener.h"
#include "store/Store.h"

namespace server {

class LeaderboardServer {
public:
    LeaderboardServer(const ServerOptions& options, SigningSettings signing, std::unique_ptr<Store> store,
                      BoardCatalog boards);
    ~LeaderboardServer();

    // Binds both addresses; throws when one cannot be had.
    void Bind();
    int FormPort() const { return formPort_; }
    int JsonPort() const { return jsonPort_; }
    int MetricsPort() const { return metricsPort_; }  // 0 without a metrics listener

    // Serves until Stop; requests in flight finish before it returns. False if a listener failed.
    bool Run();
    // From any thread, also before Run.
    void Stop();

private:
    ServerOptions options_;
    std::unique_ptr<Store> store_;
    BoardCatalog boards_;
    Clock clock_;
    Metrics metrics_;
    RequestSigning signing_;
    DeviceKeys devices_;
    FormService forms_;
    JsonCallService jsonCalls_;
    HttpListener formListener_;
    HttpListener jsonListener_;
    std::unique_ptr<HttpListener> metricsListener_;
    int formPort_ = 0;
    int jsonPort_ = 0;
    int metricsPort_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    int listenersDone_ = 0;
};

}  // namespace server
