#include "engine/scene/ObjectNameIndex.h"

#include <algorithm>

namespace engine {

void ObjectNameIndex::Add(GameObject& object, std::string_view name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) it = byName_.emplace(std::string(name), std::vector<GameObject*>{}).first;
    it->second.push_back(&object);
}

void ObjectNameIndex::Remove(GameObject& object, std::string_view name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    auto& objects = it->second;
    if (auto found = std::find(objects.begin(), objects.end(), &object); found != objects.end()) {
        *found = objects.back();
        objects.pop_back();
    }
    // Names of spent effects and bullets would otherwise pile up.
    if (objects.empty()) byName_.erase(it);
}

const std::vector<GameObject*>& ObjectNameIndex::Named(std::string_view name) const {
    static const std::vector<GameObject*> none;
    auto it = byName_.find(name);
    return it == byName_.end() ? none : it->second;
}

}  // namespace engine
