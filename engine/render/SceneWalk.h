#pragma once
#include <optional>

#include "engine/render/Affine2D.h"

namespace engine {

class Camera;
class Engine;
class GameObject;

// How an object is seen: its local space mapped to the design space (through
// the camera), the alpha and clipping of the groups above it, and whether it
// belongs to the UI layer (under the camera's object).
struct WalkState {
    Affine2D toDesign;
    float alpha = 1;
    std::optional<Rect> clip;  // in the design space
    bool screen = false;
};

// The main camera: the first active one in the hierarchy.
Camera* MainCamera(const Engine& engine);
// The object's local space in world space.
Affine2D WorldMatrixOf(const GameObject& object);
// The object's local space in the design space, and its layer, through the main camera.
WalkState StateOf(const Engine& engine, const GameObject& object);

// Visits every active object, parents before children, in hierarchy order;
// the groups of an object apply to its own components too.
template <class Visit>
void WalkScene(const Engine& engine, Visit&& visit);

}  // namespace engine

#include "engine/render/SceneWalk.inl"
