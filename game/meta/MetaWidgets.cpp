/*
 * Helpers for reward screens that look up a component or service and use it only when it is there,
 * so the ones taking a pointer accept null. Pulse and StopPulse work together on the tweens filed
 * under the object's id.
 */
#include "game/meta/MetaWidgets.h"

#include "engine/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "game/sdk/SDKCtrl.h"

namespace game::screen {

bool Shown(const engine::GameObject* object) {
    return object && object->ActiveSelf();
}

void SetPicture(engine::GameObject* object, const std::string& name) {
    auto* sprite = object ? object->GetComponent<engine::Sprite>() : nullptr;
    if (!sprite) return;
    sprite->SetSpriteName(name);
    sprite->MakePixelPerfect();
}

void SetBar(engine::GameObject* object, float value) {
    if (auto* bar = object ? object->GetComponent<engine::ProgressBar>() : nullptr) bar->SetValue(value);
}

engine::Tween Pulse(engine::GameObject& object) {
    StopPulse(object);
    return object.GetEngine()
        .Tweens()
        .Sequence(object.Id())
        .Append(engine::DoScale(object, 0.9f, 0.3f))
        .Append(engine::DoScale(object, 1.0f, 0.3f))
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

// Kills the tweens filed under the object's id, not only the pulse. The scale is reset because a
// kill can land in mid-shrink, say at 0.94.
void StopPulse(engine::GameObject& object) {
    object.GetEngine().Tweens().KillTweensOf(object.Id());
    object.SetLocalScale({1, 1, 1});
}

AudienceWork* AdFacade() {
    SDKCtrl* sdk = SDKCtrl::_instance.Get();
    return sdk ? sdk->audienceWork.Get() : nullptr;
}

}  // namespace game::screen
