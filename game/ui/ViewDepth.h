#pragma once
#include <optional>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

// The highest depth drawn in an object's subtree (active drawables only),
// leaving out one drawable; none when nothing there is drawn.
std::optional<int> TopDrawDepth(const engine::GameObject& root, const engine::Component* except = nullptr);

}  // namespace game
