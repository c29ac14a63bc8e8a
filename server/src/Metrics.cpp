/*
 * Counts requests and their durations and writes them out in the Prometheus text format. Observe
 * files each answered request under its listener and a route name from RouteOf, and Text renders
 * those totals together with the store figures it is given. One mutex guards both maps, so
 * requests can be recorded while a scrape is asked for.
 */
#include "Metrics.h"

#include <cstdio>

namespace server {
namespace {

// Six significant digits: 0.25 stays 0.25, while 1234567 becomes 1.23457e+06.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// Nothing is escaped, so neither value may hold a quote, a backslash or a line break. Routes meet
// this by being fixed words from RouteOf.
std::string Labels(const std::string& listener, const std::string& route) {
    return "listener=\"" + listener + "\",route=\"" + route + "\"";
}

}  // namespace

// Folds paths into a few fixed names, so that callers inventing paths cannot make the maps grow.
// Order matters: "/healthz" is recognised on every listener, but "/metrics" only on its own and is
// "other" on the form and JSON ones.
std::string Metrics::RouteOf(std::string_view listener, std::string_view path) {
    if (path == "-") return "unread";
    if (path == "/healthz") return "healthz";
    if (path == "/metrics" && listener == "metrics") return "metrics";
    if (listener == "json") return path == "/" ? "call" : "other";
    if (path.starts_with("/v1/") && path.ends_with("/post")) return "post";
    if (path.starts_with("/v1/") && path.ends_with("/get")) return "get";
    return "other";
}

void Metrics::Observe(std::string_view listener, std::string_view path, int status,
                      std::chrono::steady_clock::duration elapsed) {
    std::string route = RouteOf(listener, path);
    double seconds = std::chrono::duration<double>(elapsed).count();
    std::lock_guard lock(mutex_);
    // A key not seen before starts at zero, so a series first appears with its first request.
    ++requests_[{std::string(listener), route, status}];
    Latency& latency = latency_[{std::string(listener), route}];
    ++latency.count;
    latency.sum += seconds;
    for (std::size_t i = 0; i < BOUNDS.size(); ++i) {
        if (seconds <= BOUNDS[i]) {
            // Only the first bucket that fits is raised, as Text does the adding up. A duration
            // above the last bound lands in no bucket and shows only in the count and the sum.
            ++latency.buckets[i];
            break;
        }
    }
}

std::string Metrics::Text(const StoreStats& store) {
    std::string text;
    text += "# HELP tarnwick_requests_total Requests answered, by listener, route and status.\n";
    text += "# TYPE tarnwick_requests_total counter\n";
    // Held until the text is complete, so the counters and histograms belong to the same moment;
    // Observe waits meanwhile.
    std::lock_guard lock(mutex_);
    for (const auto& [key, count] : requests_) {
        const auto& [listener, route, status] = key;
        text += "tarnwick_requests_total{" + Labels(listener, route) + ",code=\"" + std::to_string(status) + "\"} " +
                std::to_string(count) + "\n";
    }
    text += "# HELP tarnwick_request_duration_seconds Time from a request's first byte to its answer.\n";
    text += "# TYPE tarnwick_request_duration_seconds histogram\n";
    for (const auto& [key, latency] : latency_) {
        std::string labels = Labels(key.first, key.second);
        std::uint64_t below = 0;
        for (std::size_t i = 0; i < BOUNDS.size(); ++i) {
            // The format wants each bucket to include the smaller ones: stored counts of 2, 3 and
            // 1 are written as 2, 5 and 6.
            below += latency.buckets[i];
            text += "tarnwick_request_duration_seconds_bucket{" + labels + ",le=\"" + Number(BOUNDS[i]) + "\"} " +
                    std::to_string(below) + "\n";
        }
        // Taken from the full count, which also covers durations beyond the last bound: with 6 in
        // the buckets and 1 above them, this says 7.
        text += "tarnwick_request_duration_seconds_bucket{" + labels + ",le=\"+Inf\"} " +
                std::to_string(latency.count) + "\n";
        text += "tarnwick_request_duration_seconds_sum{" + labels + "} " + Number(latency.sum) + "\n";
        text += "tarnwick_request_duration_seconds_count{" + labels + "} " + std::to_string(latency.count) + "\n";
    }
    // Writes one unlabelled value with its header lines. The type is a parameter because the cache
    // totals below are counters, despite the helper's name.
    auto gauge = [&](const char* name, const char* help, const char* type, const std::string& value) {
        text += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n" + name + " " +
                value + "\n";
    };
    gauge("tarnwick_store_connections_open", "Store connections open.", "gauge", std::to_string(store.connectionsOpen));
    gauge("tarnwick_store_connections_busy", "Store connections lent to a request.", "gauge",
          std::to_string(store.connectionsBusy));
    gauge("tarnwick_store_connections_limit", "Store connections at most.", "gauge",
          std::to_string(store.connectionsLimit));
    gauge("tarnwick_replay_signatures", "Signatures held in the replay table.", "gauge",
          std::to_string(store.signatures));
    gauge("tarnwick_top_list_cache_hits_total", "Top lists answered from memory.", "counter",
          std::to_string(store.cacheHits));
    gauge("tarnwick_top_list_cache_misses_total", "Top lists read from the database.", "counter",
          std::to_string(store.cacheMisses));
    return text;
}

}  // namespace server
