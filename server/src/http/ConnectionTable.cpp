/*
 * Keeps a list of open connections and a count per peer, both under one mutex. Admit makes room by
 * unlisting the longest idle entry, and the handle it returns is what SetIdle, SetInFlight and
 * Remove later take. Close callbacks run from copied handles once the mutex is released, so a
 * callback may use the table itself. An entry pushed out stays valid for its holder but is marked
 * unlisted, so its later Remove does nothing.
 */
#include "ConnectionTable.h"

namespace server {

// Scans the whole list with the mutex already held by the caller; on equal times the entry nearer
// the front wins.
std::list<ConnectionTable::Handle>::iterator ConnectionTable::OldestIdle(const std::string* peer) {
    auto oldest = open_.end();
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (!(*it)->idle || (peer && (*it)->peer != *peer)) continue;
        if (oldest == open_.end() || (*it)->idleSince < (*oldest)->idleSince) oldest = it;
    }
    return oldest;
}

void ConnectionTable::Unlist(std::list<Handle>::iterator it) {
    (*it)->listed = false;
    auto count = perPeer_.find((*it)->peer);
    // Erasing a count at zero keeps the map from growing with each address ever seen. The list
    // erase stays last, since the peer is read through the same iterator.
    if (count != perPeer_.end() && --count->second == 0) perPeer_.erase(count);
    open_.erase(it);
}

ConnectionTable::Handle ConnectionTable::Admit(const std::string& peer, std::function<void()> close) {
    std::vector<Handle> pushedOut;
    Handle entry;
    {
        std::lock_guard lock(mutex_);
        bool room = true;
        // The lookup creates a zero count for a new peer; the refusal branch below erases it
        // again.
        if (perPeer_[peer] >= maxPerPeer_) {
            auto oldest = OldestIdle(&peer);
            if (oldest == open_.end()) {
                room = false;
            } else {
                pushedOut.push_back(*oldest);
                Unlist(oldest);
            }
        }
        // A peer that just gave up one of its own places has freed an overall one too, so one
        // admission pushes out at most one connection.
        if (room && open_.size() >= maxOpen_) {
            auto oldest = OldestIdle(nullptr);
            if (oldest == open_.end()) {
                room = false;
            } else {
                pushedOut.push_back(*oldest);
                Unlist(oldest);
            }
        }
        if (room) {
            entry = std::make_shared<Entry>();
            entry->peer = peer;
            entry->close = std::move(close);
            open_.push_back(entry);
            entry->where = std::prev(open_.end());
            ++perPeer_[peer];
        } else if (auto count = perPeer_.find(peer); count != perPeer_.end() && count->second == 0) {
            perPeer_.erase(count);
        }
    }
    for (const Handle& out : pushedOut) out->close();
    return entry;
}

void ConnectionTable::SetIdle(const Handle& entry, bool idle) {
    std::lock_guard lock(mutex_);
    entry->idle = idle;
    if (idle) entry->idleSince = std::chrono::steady_clock::now();
}

void ConnectionTable::SetInFlight(const Handle& entry, bool inFlight) {
    std::lock_guard lock(mutex_);
    entry->inFlight = inFlight;
}

void ConnectionTable::Remove(const Handle& entry) {
    std::lock_guard lock(mutex_);
    if (entry->listed) Unlist(entry->where);
}

void ConnectionTable::CloseAllButInFlight() {
    std::vector<Handle> waiting;
    {
        std::lock_guard lock(mutex_);
        for (const Handle& entry : open_) {
            if (!entry->inFlight) waiting.push_back(entry);
        }
    }
    for (const Handle& entry : waiting) entry->close();
}

void ConnectionTable::CloseAll() {
    std::vector<Handle> all;
    {
        std::lock_guard lock(mutex_);
        all.assign(open_.begin(), open_.end());
    }
    for (const Handle& entry : all) entry->close();
}

std::size_t ConnectionTable::Size() {
    std::lock_guard lock(mutex_);
    return open_.size();
}

}  // namespace server
