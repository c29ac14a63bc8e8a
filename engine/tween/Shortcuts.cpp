/*
 * Builds ready-made tweens for placement, rotation, scale and colour. Each function wraps its
 * object in a Handle and gives the TweenManager a way to read the start and a way to write a
 * value, with the object's id as target. Moves, jumps and rotations keep their start in a
 * shared_ptr, since one lambda fills it when the tween first renders and another reads it on later
 * steps. Colour tweens first look for a Colorable and come back empty without one.
 */
#include "engine/tween/Shortcuts.h"

#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Colorable.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

TweenManager& TweensOf(GameObject& object) {
    return object.GetEngine().Tweens();
}

// Moves one or more axes between a captured start and an end.
Tween MoveTween(GameObject& object, bool local, Vec3 end, bool x, bool y, bool z, float duration) {
    Handle<GameObject> h(&object);
    auto start = std::make_shared<Vec3>();
    return TweensOf(object).Custom(
        object.Id(), [h, start, local] { *start = local ? h->LocalPosition() : h->Position(); },
        [h, start, end, local, x, y, z](float p) {
            // The position is read afresh on each step and only the chosen axes are replaced, so
            // an X tween and a Y tween can run on one object together. It also makes the zeros
            // that DoMoveX and DoMoveY pass for the other axes harmless.
            Vec3 v = local ? h->LocalPosition() : h->Position();
            if (x) v.x = Lerp(start->x, end.x, p);
            if (y) v.y = Lerp(start->y, end.y, p);
            if (z) v.z = Lerp(start->z, end.z, p);
            local ? h->SetLocalPosition(v) : h->SetPosition(v);
        },
        duration);
}

Tween JumpTween(GameObject& object, bool local, Vec3 end, float height, int hops, float duration) {
    Handle<GameObject> h(&object);
    auto start = std::make_shared<Vec3>();
    // Zero or negative hops count as one, which keeps the phase below moving through an arc.
    hops = std::max(1, hops);
    return TweensOf(object).Custom(
        object.Id(), [h, start, local] { *start = local ? h->LocalPosition() : h->Position(); },
        [h, start, end, local, height, hops](float p) {
            Vec3 v = Vec3::Lerp(*start, end, p);
            // Each hop is a parabola: up with OutQuad, down with InQuad.
            const float phase = p >= 1.0f ? 0.0f : std::fmod(p * static_cast<float>(hops), 1.0f);
            // The factor 4 makes the peak equal to height: at phase 0.5 the product is height * 4
            // * 0.5 * 0.5. With two hops, p = 0.25 gives phase 0.5, the top of the first arc, and
            // p = 0.5 gives phase 0, the landing between them. From p = 1 on the phase is held at
            // 0, so an ease that overshoots 1 adds no extra arc.
            v.y += height * 4.0f * phase * (1.0f - phase);
            local ? h->SetLocalPosition(v) : h->SetPosition(v);
        },
        duration);
}

// Turns the requested angle into the number to interpolate towards, which may lie outside one full
// turn. From 350 to 10, Shortest wraps the difference of -340 to 20 and returns 370, so the plain
// Lerp passes through 360 instead of going back 340 degrees. Absolute returns 10 for the same
// input, and Add returns 360.
float EndAngle(float start, float end, RotateMode mode) {
    switch (mode) {
        case RotateMode::Shortest:
            return start + WrapAngle(end - start);
        case RotateMode::Absolute:
            return end;
        case RotateMode::Add:
            return start + end;
    }
    return end;
}

// Returns null after logging when the component has no colour. DoColor and DoFade then return an
// empty Tween, on which the setters do nothing, so callers can chain calls without a check.
Colorable* AsColorable(Component& component) {
    auto* colorable = component.As<Colorable>();
    if (!colorable) Log::Error("colour tween on " + component.TypeName() + ", which has no colour");
    return colorable;
}

}  // namespace

Tween DoMove(GameObject& o, Vec3 end, float d) {
    return MoveTween(o, false, end, true, true, true, d);
}
Tween DoMoveX(GameObject& o, float end, float d) {
    return MoveTween(o, false, {end, 0, 0}, true, false, false, d);
}
Tween DoMoveY(GameObject& o, float end, float d) {
    return MoveTween(o, false, {0, end, 0}, false, true, false, d);
}
Tween DoLocalMove(GameObject& o, Vec3 end, float d) {
    return MoveTween(o, true, end, true, true, true, d);
}
Tween DoLocalMoveX(GameObject& o, float end, float d) {
    return MoveTween(o, true, {end, 0, 0}, true, false, false, d);
}
Tween DoLocalMoveY(GameObject& o, float end, float d) {
    return MoveTween(o, true, {0, end, 0}, false, true, false, d);
}

Tween DoJump(GameObject& o, Vec3 end, float height, int hops, float d) {
    return JumpTween(o, false, end, height, hops, d);
}
Tween DoLocalJump(GameObject& o, Vec3 end, float height, int hops, float d) {
    return JumpTween(o, true, end, height, hops, d);
}

Tween DoRotate(GameObject& object, float endZ, float duration, RotateMode mode) {
    Handle<GameObject> h(&object);
    auto range = std::make_shared<std::pair<float, float>>();
    return TweensOf(object).Custom(
        object.Id(),
        [h, range, endZ, mode] {
            range->first = h->Rotation();
            // The end is worked out here and not when the tween is built, because Shortest and Add
            // depend on the angle the object has once any delay is over.
            range->second = EndAngle(range->first, endZ, mode);
        },
        [h, range](float p) { h->SetRotation(Lerp(range->first, range->second, p)); }, duration);
}

Tween DoLocalRotate(GameObject& object, float endZ, float duration, RotateMode mode) {
    Handle<GameObject> h(&object);
    auto range = std::make_shared<std::pair<float, float>>();
    return TweensOf(object).Custom(
        object.Id(),
        [h, range, endZ, mode] {
            range->first = h->LocalRotation();
            range->second = EndAngle(range->first, endZ, mode);
        },
        [h, range](float p) { h->SetLocalRotation(Lerp(range->first, range->second, p)); }, duration);
}

Tween DoLocalRotate(GameObject& object, Vec3 endEuler, float duration, RotateMode mode) {
    Handle<GameObject> h(&object);
    auto range = std::make_shared<std::pair<Vec3, Vec3>>();
    return TweensOf(object).Custom(
        object.Id(),
        [h, range, endEuler, mode] {
            const Vec3 s = h->LocalEulerAngles();
            range->first = s;
            // Each axis gets its end by itself, so Shortest means the short way per Euler angle
            // and not the shortest single turn in space.
            range->second = {EndAngle(s.x, endEuler.x, mode), EndAngle(s.y, endEuler.y, mode),
                             EndAngle(s.z, endEuler.z, mode)};
        },
        [h, range](float p) { h->SetLocalEulerAngles(Vec3::Lerp(range->first, range->second, p)); }, duration);
}

Tween DoScale(GameObject& object, Vec3 end, float duration) {
    Handle<GameObject> h(&object);
    return TweensOf(object).To(object.Id(), std::function<Vec3()>([h] { return h->LocalScale(); }),
                               std::function<void(Vec3)>([h](Vec3 s) { h->SetLocalScale(s); }), end, duration);
}

Tween DoScale(GameObject& object, float end, float duration) {
    return DoScale(object, Vec3{end, end, end}, duration);
}

Tween DoColor(Component& component, Color end, float duration) {
    Colorable* colorable = AsColorable(component);
    if (!colorable) return {};
    Handle<Component> h(&component);
    // The colorable pointer belongs to the component and cannot tell when it is gone, so both
    // lambdas test the handle before touching it.
    return component.engine().Tweens().To(
        component.Id(), std::function<Color()>([h, colorable] { return h ? colorable->GetColor() : Color{}; }),
        std::function<void(Color)>([h, colorable](Color c) {
            if (h) colorable->SetColor(c);
        }),
        end, duration);
}

Tween DoFade(Component& component, float endAlpha, float duration) {
    Colorable* colorable = AsColorable(component);
    if (!colorable) return {};
    Handle<Component> h(&component);
    return component.engine().Tweens().To(
        component.Id(), std::function<float()>([h, colorable] { return h ? colorable->GetColor().a : 0.0f; }),
        std::function<void(float)>([h, colorable](float a) {
            if (!h) return;
            // The colour is read again on each step and only its alpha is changed, so red, green
            // and blue set by other code during the fade are kept.
            Color c = colorable->GetColor();
            c.a = a;
            colorable->SetColor(c);
        }),
        endAlpha, duration);
}

}  // namespace engine
