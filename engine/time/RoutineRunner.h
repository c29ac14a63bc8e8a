#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class Clock;

// Identifies one started step sequence, for stopping it.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

// Runs the step sequences of every component, once per frame in start order.
class RoutineRunner {
public:
    explicit RoutineRunner(const Clock& clock) : clock_(clock) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first wait. Returns a null id if it
    // finished without waiting.
    RoutineId Start(ObjectId owner, Routine routine);
    void Stop(RoutineId id);
    void StopAllOf(ObjectId owner);
    // Resumes every routine whose wait is over; owners that are gone end theirs.
    void Tick();
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

private:
    struct Entry {
        RoutineId id;
        ObjectId owner;
        Routine routine;
        std::unique_ptr<RoutineNest> nest;
        bool running = false;
        bool stopped = false;
    };
    void Resume(Entry& entry);
    bool WaitIsOver(const Entry& entry) const;
    void Finish(Entry& entry);
    void Compact();
    static std::uint64_t OwnerKey(ObjectId owner) {
        return (static_cast<std::uint64_t>(owner.index) << 32) | owner.generation;
    }

    const Clock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int ticking_ = 0;
    // Routines not yet stopped per owner: a level change destroys over a
    // thousand components, nearly none with a routine, and each would walk them all.
    std::unordered_map<std::uint64_t, std::size_t> livePerOwner_;
};

}  // namespace engine
