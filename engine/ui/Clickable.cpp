/*
 * Runs action lists by operation name and gives hit testing the rectangle, depth and serial of a
 * tappable object. A Widget on the same object supplies rectangle, depth and colour when there is
 * one; the component's own fields are the fallback. Touch areas also join the TouchAreaList
 * service in Awake and leave it in OnDestroy, because that list holds plain pointers.
 */
#include "engine/ui/Clickable.h"

#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Widget.h"

namespace engine {

void RunCallTargets(const std::vector<CallTarget>& calls) {
    // Copy first: an operation may destroy the list's owner.
    const std::vector<CallTarget> pending = calls;
    for (const auto& call : pending) {
        GameObject* target = call.target.Get();
        // Looked up per entry, so a target that no longer resolves after an earlier call is
        // skipped.
        if (!target) continue;
        bool handled = false;
        for (Component* component : target->GetComponents<Component>()) {
            if (component->HasOperation(call.operation)) {
                component->Call(call.operation);
                handled = true;
            }
        }
        if (!handled) Log::Warning("no operation '" + call.operation + "' on '" + target->Name() + "'");
    }
}

void Clickable::Awake() {
    // Zero means not numbered yet; a repeated Awake keeps the first serial, and with it the rank
    // among equals.
    if (serial_ == 0) serial_ = engine().Service<Renderer>().NextSerial();
}

std::optional<Rect> Clickable::HitRect() const {
    if (const auto* widget = GetComponent<Widget>()) return widget->LocalRect();
    // Centred on the origin: 200 x 80 spans x -100 to 100 and y -40 to 40.
    if (width > 0 && height > 0) return Rect{-width / 2, -height / 2, width, height};
    return std::nullopt;
}

int Clickable::HitDepth() const {
    if (const auto* widget = GetComponent<Widget>()) return widget->depth;
    return depth;
}

Color Clickable::GetColor() const {
    if (const auto* widget = GetComponent<Widget>()) return widget->GetColor();
    return ownColor_;
}

void Clickable::SetColor(Color c) {
    if (auto* widget = GetComponent<Widget>()) widget->SetColor(c);
    // Kept even when a widget takes the colour, so GetColor has it if the widget goes.
    ownColor_ = c;
}

void TouchArea::Awake() {
    Clickable::Awake();
    engine().Service<TouchAreaList>().Add(*this);
}

void TouchArea::OnDestroy() {
    engine().Service<TouchAreaList>().Remove(*this);
}

std::optional<Rect> TouchArea::HitRect() const {
    if (auto rect = Clickable::HitRect()) return rect;
    // Everything: the whole screen and beyond, whatever the camera does.
    constexpr float kHuge = 1e7f;
    return Rect{-kHuge, -kHuge, 2 * kHuge, 2 * kHuge};
}

}  // namespace engine
