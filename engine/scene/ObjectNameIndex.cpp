/*
 * Keeps a list of objects per name and, on each object, its list and slot, so that removal needs
 * no search. Add and Remove keep the two in step and count the lists left empty. Beyond a limit
 * those lists are erased.
 */
#include "engine/scene/ObjectNameIndex.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Empty lists kept before a sweep, at the least; more when more names are in use.
constexpr std::size_t kEmptyListsKept = 4096;
}  // namespace

void ObjectNameIndex::Add(GameObject& object, std::string_view name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) {
        it = byName_.emplace(std::string(name), std::vector<GameObject*>{}).first;
    } else if (it->second.empty()) {
        --emptyLists_;
    }
    auto& objects = it->second;
    object.*entry_ = {&objects, objects.size()};
    objects.push_back(&object);
}

void ObjectNameIndex::Remove(GameObject& object) {
    Entry& entry = object.*entry_;
    auto& objects = *entry.list;
    GameObject* last = objects.back();
    // The last object fills the gap: removing A from [A, B, C] leaves [C, B] with C in slot 0. The
    // entry is cleared only afterwards, as its slot is still needed and the object may itself be
    // the last.
    objects[entry.slot] = last;
    (last->*entry_).slot = entry.slot;
    objects.pop_back();
    entry = {};
    if (!objects.empty()) return;
    ++emptyLists_;
    // With 10000 names, 4097 of them empty, the limit is max(4096, 5903), so nothing is swept yet.
    if (emptyLists_ > std::max(kEmptyListsKept, byName_.size() - emptyLists_)) SweepEmptyLists();
}

void ObjectNameIndex::SweepEmptyLists() {
    // No object's entry points to an empty list, so erasing these leaves no entry dangling.
    std::erase_if(byName_, [](const auto& named) { return named.second.empty(); });
    emptyLists_ = 0;
}

const std::vector<GameObject*>& ObjectNameIndex::Named(std::string_view name) const {
    static const std::vector<GameObject*> none;
    auto it = byName_.find(name);
    return it == byName_.end() ? none : it->second;
}

}  // namespace engine
