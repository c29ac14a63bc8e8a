#pragma once
#include <cstdint>

namespace engine {

// How long the engine's frames take, for the page to read while it plays:
// the count, the mean and the longest since the last reset.
class FrameTimes {
public:
    void Add(double milliseconds) {
        ++count_;
        total_ += milliseconds;
        if (milliseconds > longest_) longest_ = milliseconds;
    }
    void Reset() { *this = FrameTimes{}; }

    std::int64_t Count() const { return count_; }
    double MeanMs() const { return count_ ? total_ / static_cast<double>(count_) : 0.0; }
    double LongestMs() const { return longest_; }

private:
    std::int64_t count_ = 0;
    double total_ = 0;
    double longest_ = 0;
};

}  // namespace engine
