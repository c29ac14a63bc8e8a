#include "game/meta/MetaWidgets.h"

#include "engine/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "game/sdk/SDKCtrl.h"

namespace game::screen {

void Show(engine::GameObject* object, bool show) {
    if (object && object->ActiveSelf() != show) object->SetActive(show);
}

bool Shown(const engine::GameObject* object) {
    return object && object->ActiveSelf();
}

void SetText(engine::GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<engine::Label>() : nullptr) label->SetText(text);
}

std::string TextOf(const engine::GameObject* object) {
    const auto* label = object ? object->GetComponent<engine::Label>() : nullptr;
    return label ? label->Text() : std::string();
}

void SetSprite(engine::GameObject* object, const std::string& name, bool naturalSize) {
    auto* sprite = object ? object->GetComponent<engine::Sprite>() : nullptr;
    if (!sprite) return;
    sprite->SetSpriteName(name);
    if (naturalSize) sprite->MakePixelPerfect();
}

std::string SpriteOf(const engine::GameObject* object) {
    const auto* sprite = object ? object->GetComponent<engine::Sprite>() : nullptr;
    return sprite ? sprite->SpriteName() : std::string();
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

void StopPulse(engine::GameObject& object) {
    object.GetEngine().Tweens().KillTweensOf(object.Id());
    object.SetLocalScale({1, 1, 1});
}

AudienceWork* AdFacade() {
    SDKCtrl* sdk = SDKCtrl::_instance.Get();
    return sdk ? sdk->audienceWork.Get() : nullptr;
}

}  // namespace game::screen
