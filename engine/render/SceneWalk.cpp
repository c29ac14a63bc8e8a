/*
 * Works out how objects are seen: which camera is the main one, how local space maps to world and
 * design space, and which alpha and clip apply. StateOf builds this for one object by walking from
 * its root down, taking each object's transform first and then its groups through ApplyGroups. It
 * does not skip inactive objects on that path.
 */
#include "engine/render/SceneWalk.h"

#include <vector>

namespace engine {

namespace {

// The first active and enabled camera in hierarchy order, without gathering the rest.
Camera* FirstLiveCamera(const GameObject& object) {
    // An inactive object hides its whole subtree, so a camera below it is not found.
    if (!object.ActiveSelf()) return nullptr;
    for (const auto& component : object.Components()) {
        if (auto* camera = component->As<Camera>(); camera && camera->IsActiveAndEnabled()) return camera;
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (Camera* camera = FirstLiveCamera(*object.Child(i))) return camera;
    }
    return nullptr;
}

}  // namespace

Camera* MainCamera(const Engine& engine) {
    for (const auto& root : engine.Roots()) {
        if (Camera* camera = FirstLiveCamera(*root)) return camera;
    }
    return nullptr;
}

Affine2D WorldMatrixOf(const GameObject& object) {
    Affine2D local = Affine2D::Local(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
    // The right-hand matrix acts first: local to parent, then parent to world.
    return object.Parent() ? WorldMatrixOf(*object.Parent()) * local : local;
}

namespace detail {

WalkState ApplyGroups(const GameObject& object, WalkState state) {
    for (const auto& component : object.Components()) {
        const auto* group = component->As<const DrawGroup>();
        if (!group || !component->IsActiveAndEnabled()) continue;
        // Nested groups multiply: 0.5 inside 0.5 leaves 0.25.
        state.alpha *= group->GroupAlpha();
        if (auto clip = group->GroupClip()) {
            // The clip is given in the object's local space, so toDesign must already include the
            // object's own transform. Intersecting means an inner group can only narrow an outer
            // clip.
            const Rect inDesign = clip->Transformed(state.toDesign);
            state.clip = state.clip ? state.clip->Intersect(inDesign) : inDesign;
        }
    }
    return state;
}

}  // namespace detail

WalkState StateOf(const Engine& engine, const GameObject& object) {
    const Camera* camera = MainCamera(engine);
    const GameObject* cameraObject = camera ? &camera->gameObject() : nullptr;
    // The chain from the root down, so groups apply in order.
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o; o = o->Parent()) chain.push_back(o);
    WalkState state;
    // Starting from the inverse cancels the camera's own transform: with an unrotated, unscaled
    // camera at x = 100, an object at world x = 100 lands on design x = 0.
    if (camera) state.toDesign = WorldMatrixOf(*cameraObject).Inverse();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const GameObject& o = **it;
        state.toDesign = state.toDesign * Affine2D::Local(o.LocalPosition(), o.LocalRotation(), o.LocalScale());
        // Not reset on the way down, so the camera's object and everything beneath it count as UI.
        if (&o == cameraObject) state.screen = true;
        state = detail::ApplyGroups(o, state);
    }
    return state;
}

}  // namespace engine
