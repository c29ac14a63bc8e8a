#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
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
    using CallMap = std::map<Key, Call>;
    static std::uint64_t OwnerKey(ObjectId owner) {
        return (static_cast<std::uint64_t>(owner.index) << 32) | owner.generation;
    }
    CallMap::iterator Erase(CallMap::iterator it);

    const Clock& clock_;
    CallMap calls_;
    // Calls waiting per owner: a level change destroys over a thousand
    // components, nearly none with a call waiting, and each would walk them all.
    std::unordered_map<std::uint64_t, std::size_t> waitingPerOwner_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
