#pragma once
#include "engine/render/Affine2D.h"

namespace engine {

// The portrait design space: 720 x 1280 layout units, origin at the centre, y up.
inline constexpr float kDesignWidth = 720;
inline constexpr float kDesignHeight = 1280;

// How a drawing target of some pixel size shows the design space: scaled to
// fit and centred, with bars on the sides that do not fit (letterbox).
struct Viewport {
    int targetWidth = static_cast<int>(kDesignWidth);
    int targetHeight = static_cast<int>(kDesignHeight);
    float scale = 1;    // pixels per layout unit
    float offsetX = 0;  // pixels from the target's left edge to the design area's
    float offsetY = 0;  // pixels from the target's top edge to the design area's

    static Viewport Fit(int width, int height);

    // Design point -> target pixel (y down) and back.
    Vec2 DesignToPixel(Vec2 p) const;
    Vec2 PixelToDesign(Vec2 p) const;
    Affine2D DesignToPixelMatrix() const;
    // The design area in target pixels (x, y = top-left corner).
    Rect DesignAreaPixels() const { return {offsetX, offsetY, kDesignWidth * scale, kDesignHeight * scale}; }
};

}  // namespace engine
