#pragma once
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
    // The list of the objects of one name. It stays where it is while it has
    // objects, so an object keeps the list it went into and leaves through it,
    // without its name being looked up again (a scene's teardown removes thousands).
    using List = std::vector<GameObject*>;
    List& Add(GameObject& object, std::string_view name);
    // `list` is what Add gave for this object and name.
    void Remove(GameObject& object, std::string_view name, List& list);
    // The objects with the name; empty when there are none.
    const std::vector<GameObject*>& Named(std::string_view name) const;

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    // A node-based map: its values stay in place as others come and go.
    std::unordered_map<std::string, List, TextHash, std::equal_to<>> byName_;
};

}  // namespace engine
