#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;

// How a rotation tween reaches its end angle.
enum class RotateMode {
    Shortest,  // to the end angle the short way round (less than 180 degrees)
    Absolute,  // from the current number to the end number, full turns included
    Add,       // the end value is added to the current angle
};

// Tweens of an object's placement. All read their start when they start and
// end when the object is destroyed. World variants work in world space.
Tween DoMove(GameObject& object, Vec3 end, float duration);
Tween DoMoveX(GameObject& object, float end, float duration);
Tween DoMoveY(GameObject& object, float end, float duration);
Tween DoLocalMove(GameObject& object, Vec3 end, float duration);
Tween DoLocalMoveX(GameObject& object, float end, float duration);
Tween DoLocalMoveY(GameObject& object, float end, float duration);
// Hops to the end point: `hops` arcs of `height` above the straight line, the
// ease applied to the whole jump.
Tween DoJump(GameObject& object, Vec3 end, float height, int hops, float duration);
Tween DoLocalJump(GameObject& object, Vec3 end, float height, int hops, float duration);
// Turning about the view axis (z), in degrees.
Tween DoRotate(GameObject& object, float endZ, float duration, RotateMode mode = RotateMode::Shortest);
Tween DoLocalRotate(GameObject& object, float endZ, float duration, RotateMode mode = RotateMode::Shortest);
// All three Euler angles, each by the mode.
Tween DoLocalRotate(GameObject& object, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Shortest);
Tween DoScale(GameObject& object, Vec3 end, float duration);
Tween DoScale(GameObject& object, float end, float duration);
// Colour and alpha of a component that has them (see Colorable).
Tween DoColor(Component& component, Color end, float duration);
Tween DoFade(Component& component, float endAlpha, float duration);

}  // namespace engine
