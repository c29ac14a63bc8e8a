/*
 * Holds the shared widget base: draw serial, inherited alpha, pivoted rectangle and data fields.
 */
#include "engine/ui/Widget.h"

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Panel.h"

namespace engine {

void Widget::Awake() {
    // Zero means not yet assigned, so a repeated Awake keeps the first serial.
    if (serial_ == 0) serial_ = engine().Service<Renderer>().NextSerial();
}

float Widget::EffectiveAlpha() const {
    float alpha = color.a;
    for (const GameObject* o = &gameObject(); o; o = o->Parent()) {
        // Disabled panels leave the alpha unchanged.
        for (Panel* panel : o->GetComponents<Panel>()) {
            if (panel->Enabled()) alpha *= panel->alpha;
        }
    }
    return alpha;
}

Rect Widget::LocalRect() const {
    const Vec2 size = Size();
    // Size 100 x 40 with a centred pivot gives a corner at (-50, -20).
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void Widget::VisitFields(FieldVisitor& v) {
    v("depth", depth);
    v("width", width);
    v("height", height);
    v("pivot", pivot);
    v("color", color);
}

}  // namespace engine
