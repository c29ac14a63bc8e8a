/*
 * Lays out a JSON object's members once, as views and pointers into that object, with bit masks
 * and a slot table for ruling names out quickly.
 */
#include "engine/scene/FieldEntry.h"

namespace engine {

FieldEntry::FieldEntry(const nlohmann::json& entry) {
    slots_.fill(static_cast<std::int8_t>(kNone));
    const auto& members = entry.get_ref<const nlohmann::json::object_t&>();
    keys_.reserve(members.size());
    for (const auto& member : members) {
        const std::string& key = member.first;
        const std::size_t index = keys_.size();
        keys_.push_back({key, &member.second});
        keyLengths_ |= LengthBit(key.size());
        if (key != "type" && key != "enabled") fieldKeys_ |= std::uint64_t{1} << index;
        std::int8_t& slot = slots_[SlotOf(key)];
        // A second key in the slot replaces the index with kSeveral, and later ones leave it so.
        slot = slot == kNone ? static_cast<std::int8_t>(index) : static_cast<std::int8_t>(kSeveral);
    }
    kept_.resize(keys_.size());
}

}  // namespace engine
