// The wall clock in epoch milliseconds, injectable so tests can put a request at the window's edge.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

namespace server {

using Clock = std::function<std::int64_t()>;

inline std::int64_t SystemClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace server
