#pragma once
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// Work done ahead on a thread of its own, in the order given, each result
// kept under its key until the game thread takes it: files read and parsed,
// sounds decoded, while the frames go on. Taking a result that is not ready
// yet waits for it, so whoever takes it gets the same value as if it had done
// the work itself, at whatever speed the worker ran. The jobs must touch
// nothing the game thread changes meanwhile.
template <class T>
class ReadAhead {
public:
    struct Job {
        std::string key;
        std::function<T()> work;
    };

    explicit ReadAhead(std::vector<Job> jobs) : jobs_(std::move(jobs)) {
        for (std::size_t i = 0; i < jobs_.size(); ++i) index_.emplace(jobs_[i].key, i);
        results_.resize(jobs_.size());
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        // No threads in this browser build: a job runs when its result is taken.
#else
        worker_ = std::thread([this] { Run(); });
#endif
    }
    ~ReadAhead() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        if (worker_.joinable()) worker_.join();
    }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    bool Has(const std::string& key) const {
        return index_.count(key) != 0;
    }

    // The result for `key`, waited for if need be; nothing for a key that was
    // never asked for or was taken already.
    std::optional<T> Take(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return std::nullopt;
        const std::size_t i = it->second;
        index_.erase(it);
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        return jobs_[i].work();
#else
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return done_ > i; });
        return std::move(results_[i]);
#endif
    }

    // True once every job has run (the results may still be waiting).
    bool Finished() const {
        if (!worker_.joinable()) return true;
        std::lock_guard lock(mutex_);
        return done_ == jobs_.size();
    }

private:
    void Run() {
        for (std::size_t i = 0; i < jobs_.size(); ++i) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
            }
            std::optional<T> result(jobs_[i].work());
            {
                std::lock_guard lock(mutex_);
                results_[i] = std::move(result);
                done_ = i + 1;
            }
            ready_.notify_all();
        }
    }

    std::vector<Job> jobs_;
    // Only the game thread reads and changes this.
    std::map<std::string, std::size_t> index_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::optional<T>> results_;
    std::size_t done_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
