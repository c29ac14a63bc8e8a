#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Collider2D;

// Two colliders in contact (either order).
struct ColliderPair {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
};

// Which trigger pairs touch, and the enter and exit callbacks their changes
// cause. Callbacks are queued and sent one at a time, by handle: a callback may
// destroy or disable anything, its own object included; whatever is gone when
// its turn comes is skipped, and callbacks a callback causes (by disabling a
// collider) wait behind those already queued. An enter that has not been sent
// when its pair ends is dropped, and so is the matching exit.
//
// Order after a step: exits of pairs that stopped touching, then enters of
// pairs that began, then exits of pairs that touched only on the way (a fast
// trigger that went through something within one step). Within each group,
// pairs go in the order their colliders joined the world (the earlier-joined
// collider of each pair first, then the later one), and the object of a pair's
// earlier collider hears before the other.
class TriggerContacts {
public:
    // The pairs touching after a step and those a fast trigger passed through.
    void Update(const std::vector<ColliderPair>& touching, const std::vector<ColliderPair>& passed);
    // The collider is leaving the world: its pairs end. With `notify`, each side
    // that heard the enter hears the exit, its own object only if `ownSideHears`.
    void Forget(const Collider2D& collider, bool notify, bool ownSideHears);
    // Sends what is queued, unless a send is already under way further up.
    void Flush();

    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    std::size_t Count() const { return pairs_.size(); }

private:
    // The serials of a pair, lower first.
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        Handle<Collider2D> a;  // the lower serial
        Handle<Collider2D> b;
        bool aHeard = false;  // a's object has been sent the enter
        bool bHeard = false;
    };
    enum class Kind {
        Enter,
        Exit,
        Leave,  // ends a pair that only touched on the way, if it still stands
    };
    struct Notice {
        Kind kind;
        Key key;
        bool toA = true;
        Handle<Collider2D> self;   // exits: the collider whose object hears
        Handle<Collider2D> other;  // exits: the collider it hears about
    };

    using Entry = std::pair<Key, ColliderPair>;
    static bool ByKey(const Entry& x, const Entry& y) { return x.first < y.first; }

    static Key KeyOf(const Collider2D& a, const Collider2D& b);
    // Keyed, in key order, each pair once.
    static std::vector<Entry> Sorted(const std::vector<ColliderPair>& pairs);
    void QueueEnters(const Key& key);
    void QueueExits(const Pair& pair, bool aHears, bool bHears);
    void Deliver(const Notice& notice);
    // Calls the hook on every live component of `self`'s object.
    static void Send(Collider2D& self, Collider2D& other, bool enter);

    std::map<Key, Pair> pairs_;
    std::deque<Notice> queue_;
    bool flushing_ = false;
};

}  // namespace engine
