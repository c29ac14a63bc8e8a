#pragma once
#include <string>

#include "engine/ui/SpriteFill.h"
#include "engine/ui/Widget.h"

namespace engine {

// A picture from the sprite atlas, by name. Drawn at width x height, or at
// its natural (pixel) size where those are 0. A filled sprite shows only
// part of itself (see FillType). A name the atlas lacks is drawn as a magenta
// box of the requested size, reported once per name.
class Sprite : public Widget {
public:
    const std::string& SpriteName() const { return spriteName; }
    void SetSpriteName(std::string name) { spriteName = std::move(name); }
    // Sets width and height to the sprite's natural size.
    void MakePixelPerfect();
    // The natural size, or nothing when the atlas lacks the sprite.
    std::optional<Vec2> NaturalSize() const;
    Vec2 Size() const override;

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

    void Draw(DrawContext& context) override;
    void VisitFields(FieldVisitor& v) override;

    std::string spriteName;
    FillType fillType = FillType::None;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool invert = false;
    // A see-through light drawn for effect (rays, a spotlight, a halo): no
    // panel that a text stands on.
    bool glow = false;
};

}  // namespace engine
