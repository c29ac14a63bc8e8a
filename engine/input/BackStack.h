#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Where the back key (Escape) goes: a stack of handlers, the latest pushed on
// top. A back press is offered to the handlers from the top down until one
// handles it (returns true): a pop-up closes itself, and below every pop-up
// the game pauses. Handlers may push and remove entries while a press is
// handled; the changes count from the next press. An entry tied to an object
// ends with it.
class BackStack {
public:
    using Handler = std::function<bool()>;
    using EntryId = std::uint64_t;

    EntryId Push(Handler handler, ObjectId owner = {});
    void Remove(EntryId id);
    // Removes every entry tied to an object.
    void RemoveAllOf(ObjectId owner);
    // Offers one back press; true if a handler took it.
    bool HandleBack();
    std::size_t Size() const;

private:
    struct Entry {
        EntryId id;
        Handler handler;
        ObjectId owner;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    EntryId next_ = 0;
};

}  // namespace engine
