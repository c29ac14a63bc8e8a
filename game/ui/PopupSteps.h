#pragma once
#include <string>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

// Steps every pop-up and small dialog shares.

// The button click sound, when there is sound.
void PlayPopupClick();
// Every label of the pop-up, the root included, shown in the player's language.
void LocalizePopup(engine::GameObject& root);
// A picture turning about its own z axis, one full turn per `secondsPerTurn`,
// at an even pace, until it is destroyed.
void SpinForever(engine::GameObject& object, float secondsPerTurn);
// The scrolling pages of the gun shop and the wardrobe: a dialog over them
// hides them so they cannot be dragged through it.
void ShowSideScreenScrollViews(bool show);
// Shows a button and makes `operation` on `target` its click action, in
// place of the first entry of its action list. A null target leaves a button
// that does nothing.
void BindFirstAction(engine::Button& button, engine::GameObject* target, std::string operation);

}  // namespace game
