#pragma once
#include <cstdint>
#include <optional>

#include "engine/render/Affine2D.h"

namespace engine {

class DrawContext;

// Something the renderer draws: a component that has a depth and paints
// itself in its object's local space. Lower depths are drawn first; equal
// depths in the order the drawables were created.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual int DrawDepth() const = 0;
    virtual std::uint64_t DrawSerial() const = 0;
    virtual void Draw(DrawContext& context) = 0;
};

// Something that changes how everything below it in the hierarchy is drawn:
// an alpha that multiplies theirs, and an optional clipping rectangle in its
// object's local space.
class DrawGroup {
public:
    virtual ~DrawGroup() = default;
    virtual float GroupAlpha() const = 0;
    virtual std::optional<Rect> GroupClip() const = 0;
};

}  // namespace engine
