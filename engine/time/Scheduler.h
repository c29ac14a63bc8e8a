#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class Clock;

// Delayed calls of a component's operations, on game time. Calls due at the
// same time run in the order they were scheduled.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}

    void Schedule(ObjectId owner, std::string name, float delay, std::function<void()> call);
    void Cancel(ObjectId owner, std::string_view name);
    void CancelAll(ObjectId owner);
    bool IsScheduled(ObjectId owner, std::string_view name) const;
    // Runs every call that was due when the phase began; calls scheduled while
    // it runs wait for a later frame even with no delay.
    void RunDue();
    std::size_t Count() const { return calls_.size(); }

private:
    struct Call {
        ObjectId owner;
        std::string name;
        std::function<void()> call;
    };
    using Key = std::pair<double, std::uint64_t>;  // due time, order of scheduling

    const Clock& clock_;
    std::map<Key, Call> calls_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
