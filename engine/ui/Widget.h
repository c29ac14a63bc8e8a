#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Colorable.h"
#include "engine/scene/Component.h"

namespace engine {

// Base of the drawn widgets (sprites, labels): a depth, a size, a pivot, a
// colour with alpha. The widget's rectangle is its size placed by the pivot
// (0..1 on each axis; 0.5, 0.5 centres it on the object). Its alpha on screen
// is its own times that of every panel above it.
class Widget : public Component, public Colorable, public Drawable {
public:
    void Awake() override;

    int DrawDepth() const override { return depth; }
    std::uint64_t DrawSerial() const override { return serial_; }

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
    // Own alpha times that of every panel above (and on) its object.
    float EffectiveAlpha() const;

    // The size it is drawn at: width and height when set (above 0), else its natural size.
    virtual Vec2 Size() const { return {width, height}; }
    void SetDimensions(float w, float h) {
        width = w;
        height = h;
    }
    // The rectangle in its object's local space; taps inside it reach a button on the same object.
    Rect LocalRect() const;

    void VisitFields(FieldVisitor& v) override;

    int depth = 0;
    float width = 0;
    float height = 0;
    Vec3 pivot{0.5f, 0.5f, 0};
    Color color = Color::White();

protected:
    std::uint64_t serial_ = 0;
};

}  // namespace engine
