#include "engine/scene/FieldEntry.h"

namespace engine {

FieldEntry::FieldEntry(const nlohmann::json& entry) {
    const auto& members = entry.get_ref<const nlohmann::json::object_t&>();
    keys_.reserve(members.size());
    for (const auto& member : members) {
        keys_.push_back({member.first, &member.second});
        keyLengths_ |= LengthBit(member.first.size());
    }
    kept_.resize(keys_.size());
}

}  // namespace engine
