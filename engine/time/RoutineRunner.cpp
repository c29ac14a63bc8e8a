/*
 * Keeps a list of coroutines, each tied to an owner object, and resumes the ones whose wait has
 * ended when Tick is called. Ending takes two stages: Finish marks an entry stopped and drops its
 * frame, and Compact erases stopped entries once no tick or resume is under way. The ticking_
 * counter holds Compact back, so a routine can start or stop others from inside its own step.
 */
#include "engine/time/RoutineRunner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/Clock.h"

namespace engine {

RoutineRunner::~RoutineRunner() {
    for (auto& entry : entries_) entry->stopped = true;
    entries_.clear();
    livePerOwner_.clear();
}

RoutineId RoutineRunner::Start(ObjectId owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = RoutineId{nextId_++};
    entry->owner = owner;
    entry->nest = std::make_unique<RoutineNest>();
    entry->nest->clock = &clock_;
    entry->nest->leaf = routine.RawHandle();
    routine.RawHandle().promise().nest = entry->nest.get();
    entry->routine = std::move(routine);
    // This reference outlives a growth of entries_ during the first step, because the vector holds
    // pointers and the entry itself does not move.
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    // Counted before the first Resume, so StopAllOf finds the owner even when called from within
    // that first step.
    ++livePerOwner_[OwnerKey(owner)];
    Resume(ref);
    if (ref.stopped) return {};
    return ref.id;
}

void RoutineRunner::Resume(Entry& entry) {
    entry.running = true;
    ++ticking_;
    entry.nest->wait = {};
    entry.nest->leaf.resume();
    --ticking_;
    entry.running = false;
    // A routine that stops itself cannot lose its frame while it runs, so Finish runs again here
    // with running cleared and destroys it.
    if (entry.nest->finished || entry.stopped) Finish(entry);
}

void RoutineRunner::Finish(Entry& entry) {
    if (entry.routine.Valid()) {
        if (auto& error = entry.routine.RawHandle().promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error(std::string("step sequence ended by an exception: ") + e.what());
            } catch (...) {
                Log::Error("step sequence ended by an unknown exception");
            }
            error = nullptr;
        }
    }
    // A second Finish on the same entry skips this, so the owner's count drops once. Erasing the
    // key at zero lets StopAllOf return early.
    if (!entry.stopped) {
        const auto live = livePerOwner_.find(OwnerKey(entry.owner));
        if (live != livePerOwner_.end() && --live->second == 0) livePerOwner_.erase(live);
    }
    entry.stopped = true;
    // The frame is only destroyed while it is suspended.
    if (!entry.running) entry.routine = Routine();
}

bool RoutineRunner::WaitIsOver(const Entry& entry) const {
    const RoutineWait& wait = entry.nest->wait;
    switch (wait.kind) {
        case RoutineWait::Kind::Frame:
            // A wait with afterFrame 10 is over from frame 11 on.
            return clock_.FrameCount() > wait.afterFrame;
        case RoutineWait::Kind::Seconds:
            return clock_.Time() >= wait.until;
        case RoutineWait::Kind::Nothing:
            return true;
    }
    return true;
}

void RoutineRunner::Tick() {
    ++ticking_;
    // Routines started during this phase wait for the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped) continue;
        // Checked before the wait, so a routine is not resumed for an owner that is gone.
        if (!ObjectRegistry::Instance().Find(entry.owner)) {
            Finish(entry);
            continue;
        }
        if (WaitIsOver(entry)) Resume(entry);
    }
    --ticking_;
    Compact();
}

void RoutineRunner::Compact() {
    if (ticking_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; });
}

void RoutineRunner::Stop(RoutineId id) {
    for (auto& entry : entries_) {
        if (entry->id == id && !entry->stopped) Finish(*entry);
    }
    Compact();
}

void RoutineRunner::StopAllOf(ObjectId owner) {
    if (!livePerOwner_.contains(OwnerKey(owner))) return;
    for (auto& entry : entries_) {
        if (entry->owner == owner && !entry->stopped) Finish(*entry);
    }
    Compact();
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->id == id && !e->stopped; });
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

}  // namespace engine
