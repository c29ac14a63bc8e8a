/*
 * Counts clicks, writes the count into the label and pulses the button; if one of the two objects
 * is missing, the other still reacts.
 */
#include "game/ui/ShowcaseCtrl.h"

#include <string>

#include "engine/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Label.h"

namespace game {

void ShowcaseCtrl::Awake() {
    Expose("ClickShowcase", [this] { ClickShowcase(); });
}

void ShowcaseCtrl::ClickShowcase() {
    ++clicks;
    if (engine::GameObject* object = label.Get()) {
        if (auto* text = object->GetComponent<engine::Label>()) {
            text->SetText("clicked [ffe935]" + std::to_string(clicks) + "[-] " + (clicks == 1 ? "time" : "times"));
        }
    }
    if (engine::GameObject* object = button.Get()) {
        // A click during a pulse may stop it at a scale of, say, 1.1. Resetting to 1 lets the new
        // pulse run from 1 to 1.2 and back in 0.2 s.
        this->engine().Tweens().KillTweensOf(object->Id());
        object->SetLocalScale(engine::Vec3::One());
        this->engine()
            .Tweens()
            .Sequence(object->Id())
            .Append(engine::DoScale(*object, 1.2f, 0.1f))
            .Append(engine::DoScale(*object, 1.0f, 0.1f));
    }
}

}  // namespace game
