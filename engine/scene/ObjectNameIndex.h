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
    // The object must be in the index.
    void Remove(GameObject& object);
    // The objects with the name; empty when there are none.
    const std::vector<GameObject*>& Named(std::string_view name) const;

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    Entry GameObject::*entry_;
    // A node-based map: a list stays where it is as other names come and go.
    std::unordered_map<std::string, std::vector<GameObject*>, TextHash, std::equal_to<>> byName_;
    // Lists left empty stay for the name's next object: a level change takes
    // out and brings back hundreds of objects of the same names. Only when
    // they are many (names made up as play goes) are they swept out.
    std::size_t emptyLists_ = 0;
    void SweepEmptyLists();
};

}  // namespace engine
