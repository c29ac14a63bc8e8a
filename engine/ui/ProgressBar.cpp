/*
 * Pushes the value into a foreground sprite, looked up again at each use, as fill or width. Awake
 * measures fullWidth before the first Apply, since Width mode overwrites the width it is measured
 * from.
 */
#include "engine/ui/ProgressBar.h"

#include "engine/ui/Sprite.h"

namespace engine {

Sprite* ProgressBar::Foreground() const {
    if (GameObject* object = foreground.Get()) return object->GetComponent<Sprite>();
    if (GameObject* child = gameObject().Find("Foreground")) return child->GetComponent<Sprite>();
    return gameObject().GetComponent<Sprite>();
}

void ProgressBar::Awake() {
    if (Sprite* sprite = Foreground(); sprite && fullWidth <= 0) fullWidth = sprite->Size().x;
    Apply();
}

void ProgressBar::SetValue(float v) {
    value = Clamp01(v);
    Apply();
}

void ProgressBar::Apply() {
    Sprite* sprite = Foreground();
    if (!sprite) return;
    // The public field can be set without SetValue, so it is clamped again here.
    const float v = Clamp01(value);
    if (mode == Mode::Fill) {
        sprite->SetFillAmount(v);
    } else {
        if (sprite->height <= 0) sprite->height = sprite->Size().y;
        // A fullWidth of 300 at value 0.25 gives 75.
        sprite->width = fullWidth * v;
    }
}

Color ProgressBar::GetColor() const {
    Sprite* sprite = Foreground();
    return sprite ? sprite->GetColor() : Color::White();
}

void ProgressBar::SetColor(Color c) {
    if (Sprite* sprite = Foreground()) sprite->SetColor(c);
}

}  // namespace engine
