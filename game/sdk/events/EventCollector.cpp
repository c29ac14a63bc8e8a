/*
 * Delivers queued event bodies by HTTP POST, from a worker thread with libcurl or on the main loop
 * through the engine's web requests. Post fills the queue, Run or SendWaitingOnMainLoop empties
 * it, and Record notes each outcome for TakeTrouble and Delivered. With a worker, the mutex guards
 * the queue, the stop flag and the outcomes, and it is released while a request is under way.
 */
#include "game/sdk/events/EventCollector.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <system_error>
#include <utility>

namespace game {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr long kConnectTimeoutMs = 3000;
constexpr long kRequestTimeoutMs = 5000;
// What a closing game gives the posts still waiting.
constexpr auto kShutdownBudget = std::chrono::milliseconds(2000);

void InitCurlOnce() {
    // Not thread-safe in older libcurl: done once, before any worker posts.
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

// libcurl takes any other return value than the full size as a write error. Without this function
// it would print the answer to standard output.
std::size_t Discard(char* /*data*/, std::size_t size, std::size_t count, void* /*user*/) {
    return size * count;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The reason of a failure, or none when the collector took the post.
std::optional<std::string> PostJson(const std::string& url, const std::string& body, long timeoutMs) {
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) return "no HTTP client";
    std::unique_ptr<curl_slist, HeaderListDeleter> headers(
        curl_slist_append(nullptr, "Content-Type: application/json"));
    // Appending keeps the list's head; no "100-continue" round trip for small posts.
    if (headers) (void)curl_slist_append(headers.get(), "Expect:");

    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    // libcurl does not copy the body, so it must stay unchanged until the transfer ends. The
    // explicit size means the body is not measured up to its first null byte.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    // Keeps libcurl from using signals for its timeouts, which do not mix with threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Connecting may not take longer than the whole request: with 800 ms left at shutdown,
    // min(3000, 800) gives 800.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, std::min(kConnectTimeoutMs, timeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Discard);

    const CURLcode result = curl_easy_perform(c);
    if (result != CURLE_OK) return std::string(curl_easy_strerror(result));
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // libcurl reports an HTTP error page as a completed transfer, so the status is checked here; a
    // 404 becomes "answered 404".
    if (status < 200 || status >= 300) return "answered " + std::to_string(status);
    return std::nullopt;
}

}  // namespace

EventCollector::EventCollector(std::string url, engine::WebRequests& web, Transport transport)
    : url_(std::move(url)), web_(web), transport_(transport) {
    if (transport_ == Transport::MainLoop) return;
    InitCurlOnce();
    try {
        worker_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // When the system refuses a thread, posts take the main loop path instead of being lost.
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
    // Finished tickets go first, as they would otherwise still count towards the limit below.
    inFlight_.remove_if([](const engine::WebTicket& ticket) { return !ticket.Pending(); });
    // With four posts in flight a fifth stays queued until a completion or the next Post calls
    // this again.
    while (!stopping_ && !queue_.empty() && inFlight_.size() < MAIN_LOOP_IN_FLIGHT) {
        engine::WebRequest request = engine::WebRequest::Raw(url_, "application/json", std::move(queue_.front()));
        queue_.pop_front();
        request.connectTimeoutMs = static_cast<int>(kConnectTimeoutMs);
        request.totalTimeoutMs = static_cast<int>(kRequestTimeoutMs);
        request.maxResponseBytes = 64 * 1024;  // the answer is not read
        // The completion runs on the main loop, never after this collector is
        // gone: its ticket dies with it.
        inFlight_.push_back(web_.Send(request, [this](const engine::WebResponse& answer) {
            Record(answer.Ok() ? std::nullopt : std::optional<std::string>(answer.error));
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
        // The condition is also checked before sleeping, so a post queued during the last request
        // is not missed.
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Set once, so the budget covers all remaining posts together and not each one.
        if (stopping_ && !deadline) deadline = SteadyClock::now() + kShutdownBudget;
        long timeoutMs = kRequestTimeoutMs;
        if (deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - SteadyClock::now());
            // A collector that already failed would only make the closing game wait.
            if (queue_.empty() || failing_ || left.count() <= 0) break;
            // With 500 ms of the budget left, the request gets min(5000, 500), that is 500 ms.
            timeoutMs = std::min<long>(timeoutMs, static_cast<long>(left.count()));
        }
        std::string body = std::move(queue_.front());
        queue_.pop_front();

        // Post and Stop must not wait for the network, and Record takes the same mutex, so holding
        // it here would deadlock.
        lock.unlock();
        Record(PostJson(url_, body, timeoutMs));
        lock.lock();
    }
    queue_.clear();
}

}  // namespace game
