/*
 * Maps between the design space and target pixels: Fit picks the scale and offsets, and the
 * conversions rely on them.
 */
#include "engine/render/Viewport.h"

#include <algorithm>

namespace engine {

Viewport Viewport::Fit(int width, int height) {
    Viewport v;
    v.targetWidth = std::max(width, 1);
    v.targetHeight = std::max(height, 1);
    // The smaller ratio lets both sides fit: 1920 x 1080 gives 0.84375, a design area 607.5 pixels
    // wide and an offsetX of 656.25. Sizes of at least 1 keep the scale above zero, which
    // PixelToDesign divides by.
    v.scale =
        std::min(static_cast<float>(v.targetWidth) / kDesignWidth, static_cast<float>(v.targetHeight) / kDesignHeight);
    v.offsetX = (static_cast<float>(v.targetWidth) - kDesignWidth * v.scale) * 0.5f;
    v.offsetY = (static_cast<float>(v.targetHeight) - kDesignHeight * v.scale) * 0.5f;
    return v;
}

Vec2 Viewport::DesignToPixel(Vec2 p) const {
    return {offsetX + (p.x + kDesignWidth * 0.5f) * scale, offsetY + (kDesignHeight * 0.5f - p.y) * scale};
}

Vec2 Viewport::PixelToDesign(Vec2 p) const {
    return {(p.x - offsetX) / scale - kDesignWidth * 0.5f, kDesignHeight * 0.5f - (p.y - offsetY) / scale};
}

Affine2D Viewport::DesignToPixelMatrix() const {
    // Same mapping as DesignToPixel; the negative scale turns y up into y down.
    return {scale, 0, 0, -scale, offsetX + kDesignWidth * 0.5f * scale, offsetY + kDesignHeight * 0.5f * scale};
}

}  // namespace engine
