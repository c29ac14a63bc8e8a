#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

// Runs an action list: each entry calls an operation by name on every
// component of its target object that exposes it.
void RunCallTargets(const std::vector<CallTarget>& calls);

// Base of everything a tap or click can reach.
class Clickable : public Component {
public:
    // Whether a tap would reach it now.
    bool Interactable() const { return IsActiveAndEnabled() && interactable; }
    virtual void Click() { RunCallTargets(onClick); }

    void VisitFields(FieldVisitor& v) override {
        v("interactable", interactable);
        v("onClick", onClick);
    }

    bool interactable = true;
    std::vector<CallTarget> onClick;
};

// A button: clicked through its scene path or, once drawing exists, by a tap on it.
class Button : public Clickable {};

// A full-screen area that takes the taps no button takes (the play field's tap).
class TouchArea : public Clickable {};

}  // namespace engine
