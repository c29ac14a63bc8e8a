#include "engine/scene/ObjectNameIndex.h"

#include "engine/scene/GameObject.h"

namespace engine {

void ObjectNameIndex::Add(GameObject& object, std::string_view name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) {
        if (spare_.empty()) {
            it = byName_.emplace(std::string(name), std::vector<GameObject*>{}).first;
        } else {
            Lists::node_type list = std::move(spare_.back());
            spare_.pop_back();
            list.key().assign(name);
            it = byName_.insert(std::move(list)).position;
        }
    }
    auto& objects = it->second;
    object.*entry_ = {&objects, objects.size()};
    objects.push_back(&object);
}

void ObjectNameIndex::Remove(GameObject& object, std::string_view name) {
    Entry& entry = object.*entry_;
    auto& objects = *entry.list;
    GameObject* last = objects.back();
    objects[entry.slot] = last;
    (last->*entry_).slot = entry.slot;
    objects.pop_back();
    entry = {};
    // Names of spent effects and bullets would otherwise pile up.
    if (objects.empty()) {
        auto it = byName_.find(name);
        if (spare_.size() < kSpareLists) {
            spare_.push_back(byName_.extract(it));
        } else {
            byName_.erase(it);
        }
    }
}

const std::vector<GameObject*>& ObjectNameIndex::Named(std::string_view name) const {
    static const std::vector<GameObject*> none;
    auto it = byName_.find(name);
    return it == byName_.end() ? none : it->second;
}

}  // namespace engine
