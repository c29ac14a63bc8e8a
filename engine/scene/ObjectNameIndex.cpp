#include "engine/scene/ObjectNameIndex.h"

#include <algorithm>

namespace engine {

ObjectNameIndex::List& ObjectNameIndex::Add(GameObject& object, std::string_view name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) it = byName_.emplace(std::string(name), List{}).first;
    it->second.push_back(&object);
    return it->second;
}

void ObjectNameIndex::Remove(GameObject& object, std::string_view name, List& list) {
    if (auto found = std::find(list.begin(), list.end(), &object); found != list.end()) {
        *found = list.back();
        list.pop_back();
    }
    // Names of spent effects and bullets would otherwise pile up.
    if (list.empty()) byName_.erase(byName_.find(name));
}

const std::vector<GameObject*>& ObjectNameIndex::Named(std::string_view name) const {
    static const std::vector<GameObject*> none;
    auto it = byName_.find(name);
    return it == byName_.end() ? none : it->second;
}

}  // namespace engine
