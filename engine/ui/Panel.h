#pragma once
#include <optional>

#include "engine/render/Drawable.h"
#include "engine/scene/Colorable.h"
#include "engine/scene/Component.h"

namespace engine {

// A group of widgets: its alpha multiplies that of every widget below it (and
// on its own object), and it may clip them to a rectangle of its local space
// (centre clipCenter, size clipSize). Fading a panel fades the whole group.
class Panel : public Component, public Colorable, public DrawGroup {
public:
    float GroupAlpha() const override { return alpha; }
    std::optional<Rect> GroupClip() const override;

    Color GetColor() const override { return {1, 1, 1, alpha}; }
    void SetColor(Color c) override { alpha = c.a; }

    void VisitFields(FieldVisitor& v) override {
        v("alpha", alpha);
        v("clipping", clipping);
        v("clipCenter", clipCenter);
        v("clipSize", clipSize);
    }

    float alpha = 1;
    bool clipping = false;
    Vec3 clipCenter;
    Vec3 clipSize{720, 1280, 0};
};

}  // namespace engine
