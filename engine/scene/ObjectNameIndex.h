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
    void Add(GameObject& object, std::string_view name);
    void Remove(GameObject& object, std::string_view name);
    // The objects with the name; empty when there are none.
    const std::vector<GameObject*>& Named(std::string_view name) const;

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, TextHash, std::equal_to<>> byName_;
};

}  // namespace engine
