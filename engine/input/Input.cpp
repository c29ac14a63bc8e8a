#include "engine/input/Input.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Clickable.h"

namespace engine {

void Input::QueueTap(Vec3 point) { events_.push_back({Event::Kind::Tap, point, {}}); }

void Input::QueueClick(std::string path) { events_.push_back({Event::Kind::Click, {}, std::move(path)}); }

namespace {

// Until widgets have depth, the last active touch area in hierarchy order is the topmost.
TouchArea* TopmostTouchArea(Engine& engine) {
    TouchArea* top = nullptr;
    for (const auto& root : engine.Roots()) {
        for (TouchArea* area : root->GetComponentsInChildren<TouchArea>()) {
            if (area->Interactable()) top = area;
        }
    }
    return top;
}

}  // namespace

void Input::Dispatch(Engine& engine) {
    auto events = std::exchange(events_, {});
    for (const Event& event : events) {
        if (event.kind == Event::Kind::Tap) {
            if (TouchArea* area = TopmostTouchArea(engine)) area->Click();
            continue;
        }
        GameObject* object = engine.FindObject(event.path);
        Clickable* target = object ? object->GetComponent<Clickable>() : nullptr;
        if (!target) {
            Log::Warning("click on '" + event.path + "': no button there");
        } else if (!target->Interactable() || !object->ActiveInHierarchy()) {
            Log::Warning("click on '" + event.path + "': the button is not active");
        } else {
            target->Click();
        }
    }
}

}  // namespace engine
