// The players who uploaded through this server in the last moments: their own reads go to the
// primary, since a replica may not have replayed their upload yet.
#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RecentWriters {
public:
    using Clock = std::chrono::steady_clock;

    explicit RecentWriters(std::chrono::milliseconds window) : window_(window) {}

    void Wrote(const std::string& auth) {
        Clock::time_point now = Clock::now();
        std::lock_guard lock(mutex_);
        if (until_.size() >= MAX_WRITERS) {
            std::erase_if(until_, [&](const auto& entry) { return entry.second < now; });
            // Still full of live entries: the oldest go first, as they would have soon anyway.
            if (until_.size() >= MAX_WRITERS) until_.clear();
        }
        until_[auth] = now + window_;
    }

    bool Recent(const std::string& auth) {
        std::lock_guard lock(mutex_);
        auto found = until_.find(auth);
        if (found == until_.end()) return false;
        if (found->second >= Clock::now()) return true;
        until_.erase(found);
        return false;
    }

private:
    static constexpr std::size_t MAX_WRITERS = 100000;

    std::chrono::milliseconds window_;
    std::mutex mutex_;
    std::unordered_map<std::string, Clock::time_point> until_;
};

}  // namespace server
