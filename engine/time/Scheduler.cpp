/*
 * Holds delayed calls in a map sorted by due time and then by order of scheduling, so the next
 * call to run is at the front. A count of waiting calls per owner changes with every insertion and
 * removal, which lets cancelling or asking for an owner with none return without walking the map.
 * Calls leave the map only through Erase, which keeps the count in step.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <iterator>

#include "engine/time/Clock.h"

namespace engine {

void Scheduler::Schedule(ObjectId owner, std::string name, float delay, std::function<void()> call) {
    const double due = clock_.Time() + std::max(0.0, static_cast<double>(delay));
    calls_.emplace(Key{due, nextOrder_++}, Call{owner, std::move(name), std::move(call)});
    ++waitingPerOwner_[OwnerKey(owner)];
}

Scheduler::CallMap::iterator Scheduler::Erase(CallMap::iterator it) {
    const auto waiting = waitingPerOwner_.find(OwnerKey(it->second.owner));
    if (waiting != waitingPerOwner_.end() && --waiting->second == 0) waitingPerOwner_.erase(waiting);
    return calls_.erase(it);
}

void Scheduler::Cancel(ObjectId owner, std::string_view name) {
    if (!waitingPerOwner_.contains(OwnerKey(owner))) return;
    for (auto it = calls_.begin(); it != calls_.end();) {
        it = it->second.owner == owner && it->second.name == name ? Erase(it) : std::next(it);
    }
}

void Scheduler::CancelAll(ObjectId owner) {
    if (!waitingPerOwner_.contains(OwnerKey(owner))) return;
    for (auto it = calls_.begin(); it != calls_.end();) it = it->second.owner == owner ? Erase(it) : std::next(it);
}

bool Scheduler::IsScheduled(ObjectId owner, std::string_view name) const {
    if (!waitingPerOwner_.contains(OwnerKey(owner))) return false;
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const auto& item) { return item.second.owner == owner && item.second.name == name; });
}

void Scheduler::RunDue() {
    const double now = clock_.Time();
    // New calls get this number or a higher one, so a callback that reschedules itself with no
    // delay is passed over instead of keeping the loop going.
    const std::uint64_t orderLimit = nextOrder_;
    while (!calls_.empty()) {
        // Find the earliest call that was already scheduled when the phase began.
        auto it = calls_.begin();
        while (it != calls_.end() && it->first.first <= now && it->first.second >= orderLimit) ++it;
        if (it == calls_.end() || it->first.first > now) break;
        Call call = std::move(it->second);
        // Removed before it runs, because the callback may cancel or schedule calls and change the
        // map.
        Erase(it);
        if (ObjectRegistry::Instance().Find(call.owner) && call.call) call.call();
    }
}

}  // namespace engine
