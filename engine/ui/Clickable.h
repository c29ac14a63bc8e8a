#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Affine2D.h"
#include "engine/scene/Colorable.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

// Runs an action list: each entry calls an operation by name on every
// component of its target object that exposes it.
void RunCallTargets(const std::vector<CallTarget>& calls);

// Base of everything a tap or click can reach. Its area is the rectangle of
// the widget on its object (a button's sprite), else width x height about
// the object; its depth that widget's, else its own `depth`. Its colour is
// that widget's, so tinting a button tints its picture.
class Clickable : public Component, public Colorable {
public:
    void Awake() override;

    // Whether a tap would reach it now.
    bool Interactable() const { return IsActiveAndEnabled() && interactable; }
    virtual void Click() { RunCallTargets(onClick); }

    // The area taps reach, in its object's local space; nothing if it has none.
    virtual std::optional<Rect> HitRect() const;
    int HitDepth() const;
    std::uint64_t Serial() const { return serial_; }

    Color GetColor() const override;
    void SetColor(Color c) override;

    void VisitFields(FieldVisitor& v) override {
        v("interactable", interactable);
        v("onClick", onClick);
        v("width", width);
        v("height", height);
        v("depth", depth);
    }

    bool interactable = true;
    std::vector<CallTarget> onClick;
    float width = 0;
    float height = 0;
    int depth = 0;

private:
    std::uint64_t serial_ = 0;
    Color ownColor_ = Color::White();
};

// A button: clicked by a tap on its area or through its scene path.
class Button : public Clickable {};

// An area that takes the taps no button takes (the play field's tap). With
// no size and no widget it covers the whole screen; it lies below buttons
// unless given a higher depth.
class TouchArea : public Clickable {
public:
    TouchArea() { depth = -10000; }
    void Awake() override;
    void OnDestroy() override;
    std::optional<Rect> HitRect() const override;
};

}  // namespace engine
