#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// The main camera. The play field is drawn as seen from the camera's object
// (moving the camera rig scrolls it); everything under the camera's own object
// (its "UINode" and full-screen covers) is the UI layer, fixed on the screen
// and drawn above the play field. The first active camera in the hierarchy is
// the main one.
class Camera : public Component {
public:
    void VisitFields(FieldVisitor& v) override { v("backgroundColor", backgroundColor); }

    // What the design area shows where nothing is drawn.
    Color backgroundColor = Color::Black();
};

}  // namespace engine
