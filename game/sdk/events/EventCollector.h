#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/WebRequests.h"

namespace game {

// Posts event lines as JSON to a collector address on a worker thread (on the
// engine's web transport, a transfer of its own per post), so that a slow or
// absent collector never holds up a frame, and a closing game still sends what
// waits, for a short while. Where there are no
// threads (the browser build) the posts go through the engine's web requests
// instead, answered on the main loop. Posts that fail are dropped: the local
// log keeps every event anyway.
class EventCollector {
public:
    // More than this many waiting posts means the collector is not keeping up;
    // the oldest are dropped.
    static constexpr std::size_t QUEUE_MAX = 1000;
    // Posts in flight at once on the main loop.
    static constexpr std::size_t MAIN_LOOP_IN_FLIGHT = 4;

    enum class Transport { WorkerThread, MainLoop };

    // `web` is used only when the worker cannot start (or the main loop is asked for).
    EventCollector(std::string url, engine::WebRequests& web, Transport transport = Transport::WorkerThread);
    ~EventCollector();
    EventCollector(const EventCollector&) = delete;
    EventCollector& operator=(const EventCollector&) = delete;

    void Post(std::string body);
    // Sends what is still waiting (for a short while at most) and ends the worker.
    void Stop();

    const std::string& Url() const { return url_; }
    Transport Using() const { return transport_; }
    // The reason of the first failure since the last success, once; for the
    // main thread to log (the log is not the worker's to write).
    std::optional<std::string> TakeTrouble();
    // Posts answered with success so far.
    std::size_t Delivered() const;

private:
    void Run();
    void SendWaitingOnMainLoop();
    void Record(std::optional<std::string> failure);

    const std::string url_;
    engine::WebRequests& web_;
    Transport transport_;
    std::list<engine::WebTicket> inFlight_;  // main loop only
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queue_;
    bool stopping_ = false;
    bool failing_ = false;  // a failure was seen and not yet followed by a success
    std::optional<std::string> trouble_;
    std::size_t delivered_ = 0;
    std::thread worker_;  // last, so it starts once everything above exists
};

}  // namespace game
