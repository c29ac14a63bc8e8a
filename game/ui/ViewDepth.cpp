/*
 * Finds the highest draw depth in a subtree with a recursive walk that carries one running
 * maximum, empty until a drawable counts.
 */
#include "game/ui/ViewDepth.h"

#include <algorithm>

#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {
namespace {

void Collect(const engine::GameObject& object, const engine::Component* except, std::optional<int>& top) {
    // An inactive or dying object cuts off its whole branch. ActiveSelf is enough, because the
    // ancestors were checked on the way down.
    if (!object.ActiveSelf() || object.IsDestroyPending()) return;
    for (const auto& component : object.Components()) {
        if (component.get() == except || !component->IsActiveAndEnabled()) continue;
        if (const auto* drawable = component->As<const engine::Drawable>()) {
            // The first depth seeds the maximum, so -5 and -3 give -3, not 0.
            top = std::max(top.value_or(drawable->DrawDepth()), drawable->DrawDepth());
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), except, top);
}

}  // namespace

std::optional<int> TopDrawDepth(const engine::GameObject& root, const engine::Component* except) {
    std::optional<int> top;
    if (root.ActiveInHierarchy()) Collect(root, except, top);
    return top;
}

}  // namespace game
