/*
 * Compares each step's touching pairs with those in pairs_ and turns the differences into enter
 * and exit calls. Changes become notices in queue_, which Flush delivers one at a time. Enters and
 * leaves carry only a key and look their pair up on delivery, so they lapse if it has ended; exits
 * carry handles, because their pair is erased once they are queued. The heard flags limit exits to
 * sides that were sent an enter.
 */
#include "engine/physics2d/TriggerContacts.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// The failing component may have destroyed itself.
std::string NameOf(const Handle<Component>& component) {
    const Component* c = component.Get();
    return c ? c->TypeName() : std::string("a destroyed component");
}

}  // namespace

TriggerContacts::Key TriggerContacts::KeyOf(const Collider2D& a, const Collider2D& b) {
    // Gives one key for either order: serials 7 and 3 make (3, 7) both ways.
    return a.serial_ < b.serial_ ? Key{a.serial_, b.serial_} : Key{b.serial_, a.serial_};
}

void TriggerContacts::Update(const std::vector<ColliderPair>& touching, const std::vector<ColliderPair>& passed) {
    // Sorted by key, so every group below runs in joining order.
    const std::vector<Entry> now = Sorted(touching);
    // ByKey looks at the key alone, so an empty pair will do for the search.
    auto isNow = [&now](const Key& key) { return std::binary_search(now.begin(), now.end(), Entry{key, {}}, ByKey); };
    std::vector<Entry> through;
    for (const Entry& e : Sorted(passed)) {
        // A swept pair that touches now enters normally below, and one already known is kept or
        // ended by the next loop; only a new pair that is already apart needs both an enter and a
        // leave.
        if (!isNow(e.first) && !pairs_.contains(e.first)) through.push_back(e);
    }

    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (isNow(it->first)) {
            ++it;
            continue;
        }
        QueueExits(it->second, it->second.aHeard, it->second.bHeard);
        it = pairs_.erase(it);
    }

    std::vector<Entry> entering = through;
    for (const Entry& e : now) {
        if (!pairs_.contains(e.first)) entering.push_back(e);
    }
    // Merges the passing pairs with the lasting ones, so all enters go out in key order.
    std::sort(entering.begin(), entering.end(), ByKey);
    for (const auto& [key, p] : entering) {
        // The incoming pair may be in either order, but a must be the lower serial for aHeard and
        // toA to mean the same side.
        Collider2D* low = p.a->serial_ == key.first ? p.a : p.b;
        Collider2D* high = low == p.a ? p.b : p.a;
        // Stored before any callback of this update runs, so IsTouching is already true inside an
        // enter, even for a pair that only passed.
        pairs_.emplace(key, Pair{Handle<Collider2D>(low), Handle<Collider2D>(high)});
        QueueEnters(key);
    }
    // Exits cannot be queued yet, since neither side has heard its enter; the leave waits behind
    // the enters and reads the flags then.
    for (const auto& [key, p] : through) queue_.push_back({Kind::Leave, key, true, {}, {}});
    Flush();
}

std::vector<TriggerContacts::Entry> TriggerContacts::Sorted(const std::vector<ColliderPair>& pairs) {
    std::vector<Entry> entries;
    entries.reserve(pairs.size());
    for (const auto& p : pairs) entries.emplace_back(KeyOf(*p.a, *p.b), p);
    // Brings duplicates side by side, the only place std::unique finds them.
    std::sort(entries.begin(), entries.end(), ByKey);
    // A pair of colliders made of several shapes touches as one.
    entries.erase(
        std::unique(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.first == y.first; }),
        entries.end());
    return entries;
}

void TriggerContacts::Forget(const Collider2D& collider, bool notify, bool ownSideHears) {
    const std::uint64_t serial = collider.serial_;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first != serial && it->first.second != serial) {
            ++it;
            continue;
        }
        if (notify) {
            const bool isA = it->first.first == serial;
            const Pair& pair = it->second;
            // If the leaving collider is a and ownSideHears is false, a stays silent and b still
            // hears, provided it heard the enter.
            QueueExits(pair, pair.aHeard && (!isA || ownSideHears), pair.bHeard && (isA || ownSideHears));
        }
        // Enters still queued for this pair now find no entry and are dropped.
        it = pairs_.erase(it);
    }
}

void TriggerContacts::QueueEnters(const Key& key) {
    queue_.push_back({Kind::Enter, key, true, {}, {}});
    queue_.push_back({Kind::Enter, key, false, {}, {}});
}

void TriggerContacts::QueueExits(const Pair& pair, bool aHears, bool bHears) {
    if (aHears) queue_.push_back({Kind::Exit, {}, true, pair.a, pair.b});
    if (bHears) queue_.push_back({Kind::Exit, {}, false, pair.b, pair.a});
}

void TriggerContacts::Flush() {
    // A callback that removes a collider gets back here; returning leaves its notices to the outer
    // loop, behind those already waiting.
    if (flushing_) return;
    flushing_ = true;
    while (!queue_.empty()) {
        const Notice notice = queue_.front();
        queue_.pop_front();
        Deliver(notice);
    }
    flushing_ = false;
}

void TriggerContacts::Deliver(const Notice& notice) {
    switch (notice.kind) {
        case Kind::Enter: {
            auto it = pairs_.find(notice.key);
            if (it == pairs_.end()) return;
            Pair& pair = it->second;
            Collider2D* a = pair.a.Get();
            Collider2D* b = pair.b.Get();
            if (!a || !b) return;
            // Marked first: if the callback ends the pair, this side hears the exit.
            (notice.toA ? pair.aHeard : pair.bHeard) = true;
            // The callback may erase the pair, so the pair reference must not be used after Send.
            if (notice.toA) {
                Send(*a, *b, true);
            } else {
                Send(*b, *a, true);
            }
            return;
        }
        case Kind::Exit: {
            Collider2D* self = notice.self.Get();
            Collider2D* other = notice.other.Get();
            if (self && other) Send(*self, *other, false);
            return;
        }
        case Kind::Leave: {
            auto it = pairs_.find(notice.key);
            if (it == pairs_.end()) return;
            // Copied because the erase destroys the original.
            const Pair pair = it->second;
            pairs_.erase(it);
            QueueExits(pair, pair.aHeard, pair.bHeard);
            return;
        }
    }
}

void TriggerContacts::Send(Collider2D& self, Collider2D& other, bool enter) {
    // Objects torn down with the engine hear nothing more.
    if (self.gameObject().GetEngine().IsShuttingDown()) return;
    const Handle<Collider2D> selfHandle(&self);
    const Handle<Collider2D> otherHandle(&other);
    std::vector<Handle<Component>> targets;
    // Listed before the first call, since callbacks may change the component list; components
    // added meanwhile are not called.
    for (const auto& c : self.gameObject().Components()) targets.emplace_back(c.get());
    const char* hook = enter ? "OnTriggerEnter2D" : "OnTriggerExit2D";
    for (const auto& target : targets) {
        Collider2D* otherNow = otherHandle.Get();
        // Checked before each call, because the previous one may have destroyed either collider.
        if (!selfHandle || !otherNow) return;
        Component* c = target.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        // One failing component does not keep the rest from hearing, and an exception escaping
        // through Flush would leave flushing_ set and block all later sends.
        try {
            if (enter) {
                c->OnTriggerEnter2D(*otherNow);
            } else {
                c->OnTriggerExit2D(*otherNow);
            }
        } catch (const std::exception& e) {
            Log::Error(NameOf(target) + "." + hook + " failed: " + e.what());
        } catch (...) {
            Log::Error(NameOf(target) + "." + hook + " failed");
        }
    }
}

bool TriggerContacts::IsTouching(const Collider2D& a, const Collider2D& b) const {
    // Serial 0 marks a collider outside the world, which touches nothing.
    if (a.serial_ == 0 || b.serial_ == 0) return false;
    return pairs_.contains(KeyOf(a, b));
}

}  // namespace engine
