#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

// The art showcase scene ("showcase"): its button's click changes the status label's text
// and pulses the button.
class ShowcaseCtrl : public engine::Component {
public:
    void Awake() override;
    void ClickShowcase();

    void VisitFields(engine::FieldVisitor& v) override {
        v("label", label);
        v("button", button);
    }

    engine::Handle<engine::GameObject> label;
    engine::Handle<engine::GameObject> button;
    int clicks = 0;
};

}  // namespace game
