// The figures /metrics reports, in Prometheus' text format: requests by listener, route and
// status, their latency, and what the store reports of itself. Routes are a fixed few names, never
// the client's path, so a stream of odd paths cannot grow the series.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>

#include "store/Store.h"

namespace server {

class Metrics {
public:
    void Observe(std::string_view listener, std::string_view path, int status,
                 std::chrono::steady_clock::duration elapsed);
    std::string Text(const StoreStats& store);

    static std::string RouteOf(std::string_view listener, std::string_view path);

private:
    static constexpr std::array<double, 12> BOUNDS = {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                      0.1,   0.25,   0.5,   1.0,  2.5,   5.0};

    struct Latency {
        std::array<std::uint64_t, BOUNDS.size()> buckets{};  // each counts its own range only
        std::uint64_t count = 0;
        double sum = 0;
    };

    std::mutex mutex_;
    std::map<std::tuple<std::string, std::string, int>, std::uint64_t> requests_;
    std::map<std::pair<std::string, std::string>, Latency> latency_;
};

}  // namespace server
