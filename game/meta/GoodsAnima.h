#pragma once
#include <functional>

#include "engine/scene/GameObject.h"

// The opening and closing moves both goods screens are made of.
namespace game::goods {

void MoveLocalY(engine::GameObject* object, float y, float seconds, std::function<void()> arrived = {});
// Fades the widget on the object from its alpha now (or from `from` when at least 0).
void FadeTo(engine::GameObject* object, float alpha, float seconds, float from = -1);
// Page dot k's first child lit exactly when k is `page`.
void ShowPageDots(engine::GameObject* toggleA, int page);
// A tile popping in (to 1) or out (to 0) after its place on the page allows.
void PopTile(engine::GameObject& tile, int indexOnPage, float to);

}  // namespace game::goods
