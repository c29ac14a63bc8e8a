#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

// Live objects by name (or by tag), so that a path whose first name is not a
// root ("UINode/StartView"), or the objects with a tag, are found without
// walking the whole scene. Objects come in no particular order; callers that
// need the hierarchy order sort.
class ObjectNameIndex {
public:
    // Where an object is in one index: the list of its name and its place in it.
    // Kept on the object, so that it leaves without its name being looked up
    // again or its list searched (a scene's teardown removes thousands, many
    // of one name).
    struct Entry {
        std::vector<GameObject*>* list = nullptr;
        std::size_t slot = 0;
    };
    // `entry` is the object's field that this index keeps its entry in.
    explicit ObjectNameIndex(Entry GameObject::*entry) : entry_(entry) {}

    void Add(GameObject& object, std::string_view name);
    // The object must be in the index under `name`.
    void Remove(GameObject& object, std::string_view name);
    // The objects with the name; empty when there are none.
    const std::vector<GameObject*>& Named(std::string_view name) const;

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Lists = std::unordered_map<std::string, std::vector<GameObject*>, TextHash, std::equal_to<>>;
    // Lists whose last object left, kept (up to this many) for names to come:
    // a new level removes its scene's few hundred names and adds them back at
    // once, and each would cost a name, a list and a map entry to make again.
    static constexpr std::size_t kSpareLists = 1024;

    Entry GameObject::*entry_;
    // A node-based map: a list stays where it is as other names come and go.
    Lists byName_;
    std::vector<Lists::node_type> spare_;  // each with an empty list
};

}  // namespace engine
