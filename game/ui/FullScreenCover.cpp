#include "game/ui/FullScreenCover.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"
#include "game/ui/ViewDepth.h"

namespace game {

void FullScreenCover::LateUpdate() {
    const auto* sprite = gameObject().GetComponent<engine::Sprite>();
    // At alpha 0 it hides nothing, and the walk is not worth a frame.
    if (sprite && sprite->GetColor().a > 0) RaiseAboveAll();
}

void FullScreenCover::RaiseAboveAll() {
    auto* sprite = gameObject().GetComponent<engine::Sprite>();
    if (!sprite) return;
    // The UI layer is the cover's parent (the main camera's object).
    const engine::GameObject* layer = gameObject().Parent();
    const int top = layer ? TopDrawDepth(*layer, sprite).value_or(MIN_DEPTH) : MIN_DEPTH;
    sprite->depth = std::max(MIN_DEPTH, top + 1);
}

}  // namespace game
