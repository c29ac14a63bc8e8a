#pragma once
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"

namespace engine {
namespace detail {

WalkState ApplyGroups(const GameObject& object, WalkState state);

template <class Visit>
void WalkObject(GameObject& object, WalkState parent, const GameObject* cameraObject, Visit& visit) {
    if (!object.ActiveSelf()) return;
    parent.toDesign =
        parent.toDesign * Affine2D::Local(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
    if (&object == cameraObject) parent.screen = true;
    WalkState state = ApplyGroups(object, parent);
    visit(object, state);
    for (int i = 0; i < object.ChildCount(); ++i) WalkObject(*object.Child(i), state, cameraObject, visit);
}

}  // namespace detail

template <class Visit>
void WalkScene(const Engine& engine, Visit&& visit) {
    const Camera* camera = MainCamera(engine);
    WalkState root;
    if (camera) root.toDesign = WorldMatrixOf(camera->gameObject()).Inverse();
    const GameObject* cameraObject = camera ? &camera->gameObject() : nullptr;
    for (const auto& object : engine.Roots()) detail::WalkObject(*object, root, cameraObject, visit);
}

}  // namespace engine
