/*
 * Hands out slots to live objects, reusing freed ones first, and raises the generation at each
 * registration so that older ids stop matching.
 */
#include "engine/core/Object.h"

namespace engine {

ObjectId ObjectRegistry::Register(Object* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.object = object;
    ++slot.generation;
    // Generation 0 means a null id, so a wrapped counter skips it.
    if (slot.generation == 0) slot.generation = 1;
    ++live_;
    return {index, slot.generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    if (id.index >= slots_.size()) return;
    Slot& slot = slots_[id.index];
    // A stale or repeated release must not free the slot again.
    if (slot.generation != id.generation || !slot.object) return;
    slot.object = nullptr;
    free_.push_back(id.index);
    --live_;
}

}  // namespace engine
