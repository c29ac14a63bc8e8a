/*
 * Starts the small tweens and dot switches of the goods screens, skipping a null object or one
 * without a widget to fade.
 */
#include "game/meta/GoodsAnima.h"

#include "engine/tween/Shortcuts.h"
#include "engine/ui/Widget.h"

namespace game::goods {

// For a null object `arrived` is not called either, so nothing that must happen may hang on it
// alone.
void MoveLocalY(engine::GameObject* object, float y, float seconds, std::function<void()> arrived) {
    if (!object) return;
    engine::Tween move = engine::DoLocalMoveY(*object, y, seconds);
    if (arrived) move.OnComplete(std::move(arrived));
}

void FadeTo(engine::GameObject* object, float alpha, float seconds, float from) {
    auto* widget = object ? object->GetComponent<engine::Widget>() : nullptr;
    if (!widget) return;
    if (from >= 0) widget->SetAlpha(from);
    engine::DoFade(*widget, alpha, seconds);
}

void ShowPageDots(engine::GameObject* toggleA, int page) {
    if (!toggleA) return;
    for (int k = 0; k < toggleA->ChildCount(); ++k) {
        engine::GameObject* dot = toggleA->Child(k);
        if (dot->ChildCount() > 0) dot->Child(0)->SetActive(k == page);
    }
}

void PopTile(engine::GameObject& tile, int indexOnPage, float to) {
    tile.SetLocalScale({0, 0, 1});
    // Tile 0 starts after 0.1 s, tile 8 after 0.5 s, ending at 0.8 s.
    engine::DoScale(tile, to, 0.3f).SetDelay(0.1f + 0.05f * static_cast<float>(indexOnPage));
}

}  // namespace game::goods
