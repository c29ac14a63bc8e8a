/*
 * Keeps back-key handlers in push order and offers a press to them from the newest down. Remove
 * and RemoveAllOf only mark entries; the next HandleBack erases the marked ones and those whose
 * owner is gone.
 */
#include "engine/input/BackStack.h"

#include <algorithm>

namespace engine {

BackStack::EntryId BackStack::Push(Handler handler, ObjectId owner) {
    // The counter is raised first, so ids start at 1.
    entries_.push_back({++next_, std::move(handler), owner});
    return next_;
}

void BackStack::Remove(EntryId id) {
    for (Entry& e : entries_) {
        if (e.id == id) e.removed = true;
    }
}

void BackStack::RemoveAllOf(ObjectId owner) {
    for (Entry& e : entries_) {
        if (e.owner == owner) e.removed = true;
    }
}

std::size_t BackStack::Size() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return !e.removed && (e.owner.IsNull() || ObjectRegistry::Instance().Find(e.owner));
    }));
}

bool BackStack::HandleBack() {
    std::erase_if(entries_, [](const Entry& e) {
        return e.removed || (!e.owner.IsNull() && !ObjectRegistry::Instance().Find(e.owner));
    });
    // The walk is over the entries as they were when the press came.
    const std::vector<Entry> snapshot = entries_;
    // An entry removed by a handler during this press is still offered it, as the copy does not
    // see the mark. Owners are looked up again because an earlier handler may have destroyed one.
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (!it->owner.IsNull() && !ObjectRegistry::Instance().Find(it->owner)) continue;
        if (it->handler && it->handler()) return true;
    }
    return false;
}

}  // namespace engine
