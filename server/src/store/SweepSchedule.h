// Lets one request in a while sweep the expired signatures, so no thread of its own is needed
// and the servers on a database share the work without agreeing on it.
#pragma once
#include <atomic>
#include <cstdint>

namespace server {

class SweepSchedule {
public:
    static constexpr std::int64_t EVERY_MS = 1000;

    // True for the one caller that is to sweep now.
    bool Due(std::int64_t nowMs) {
        std::int64_t next = next_.load();
        return nowMs >= next && next_.compare_exchange_strong(next, nowMs + EVERY_MS);
    }

private:
    std::atomic<std::int64_t> next_ = 0;
};

}  // namespace server
