#include "game/sdk/events/EventCollector.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>

#include "engine/net/WebBackend.h"
#include "engine/net/WebRequestOnThisThread.h"

namespace game {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr long kConnectTimeoutMs = 3000;
constexpr long kRequestTimeoutMs = 5000;
// What a closing game gives the posts still waiting.
constexpr auto kShutdownBudget = std::chrono::milliseconds(2000);

// A post of one event line, as the main loop's posts are sent too.
engine::WebRequest EventPost(const std::string& url, std::string body, long timeoutMs) {
    engine::WebRequest request = engine::WebRequest::Raw(url, "application/json", std::move(body));
    request.connectTimeoutMs = static_cast<int>(std::min(kConnectTimeoutMs, timeoutMs));
    request.totalTimeoutMs = static_cast<int>(timeoutMs);
    request.maxResponseBytes = 64 * 1024;  // the answer is not read
    return request;
}

// The reason of a failure, or none when the collector took the post.
std::optional<std::string> Failure(const engine::WebResponse& answer) {
    return answer.Ok() ? std::nullopt : std::optional<std::string>(answer.error);
}

}  // namespace

EventCollector::EventCollector(std::string url, engine::WebRequests& web, Transport transport)
    : url_(std::move(url)), web_(web), transport_(transport) {
    if (transport_ == Transport::MainLoop) return;
    // The transport's shared start-up, here on the main thread, before the worker.
    engine::PreparePlatformWeb();
    try {
        worker_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        transport_ = Transport::MainLoop;
    }
}

EventCollector::~EventCollector() {
    Stop();
}

void EventCollector::Post(std::string body) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        // With 1000 waiting, one leaves before the new one enters, so the queue never grows past
        // QUEUE_MAX.
        if (queue_.size() >= QUEUE_MAX) queue_.pop_front();
        queue_.push_back(std::move(body));
    }
    // transport_ does not change after the constructor, so it is read without the lock.
    if (transport_ == Transport::MainLoop) {
        SendWaitingOnMainLoop();
        return;
    }
    wake_.notify_one();
}

void EventCollector::SendWaitingOnMainLoop() {
    inFlight_.remove_if([](const engine::WebTicket& ticket) { return !ticket.Pending(); });
    while (!stopping_ && !queue_.empty() && inFlight_.size() < MAIN_LOOP_IN_FLIGHT) {
        const engine::WebRequest request = EventPost(url_, std::move(queue_.front()), kRequestTimeoutMs);
        queue_.pop_front();
        // The completion runs on the main loop, never after this collector is
        // gone: its ticket dies with it.
        inFlight_.push_back(web_.Send(request, [this](const engine::WebResponse& answer) {
            Record(Failure(answer));
            SendWaitingOnMainLoop();
        }));
    }
}

// Stores only the first reason of a run of failures: for fail, fail, success, fail, the first and
// the last are stored. A success does not erase a reason that nobody has taken yet.
void EventCollector::Record(std::optional<std::string> failure) {
    std::lock_guard lock(mutex_);
    if (!failure) {
        ++delivered_;
        failing_ = false;
    } else if (!failing_) {
        failing_ = true;
        trouble_ = std::move(failure);
    }
}

void EventCollector::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // Not joinable on the main loop or after an earlier Stop, so the destructor can call Stop
    // again.
    if (worker_.joinable()) worker_.join();
    // On the main loop nothing can be waited for: what is in flight is let go.
    inFlight_.clear();
}

std::optional<std::string> EventCollector::TakeTrouble() {
    std::lock_guard lock(mutex_);
    return std::exchange(trouble_, std::nullopt);
}

std::size_t EventCollector::Delivered() const {
    std::lock_guard lock(mutex_);
    return delivered_;
}

void EventCollector::Run() {
    std::optional<SteadyClock::time_point> deadline;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_ && !deadline) deadline = SteadyClock::now() + kShutdownBudget;
        long timeoutMs = kRequestTimeoutMs;
        if (deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - SteadyClock::now());
            // A collector that already failed would only make the closing game wait.
            if (queue_.empty() || failing_ || left.count() <= 0) break;
            timeoutMs = std::min<long>(timeoutMs, static_cast<long>(left.count()));
        }
        std::string body = std::move(queue_.front());
        queue_.pop_front();

        lock.unlock();
        Record(Failure(engine::SendOnThisThread(EventPost(url_, std::move(body), timeoutMs))));
        lock.lock();
    }
    queue_.clear();
}

}  // namespace game
