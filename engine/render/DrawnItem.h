#pragma once
#include <optional>

#include "engine/render/Affine2D.h"

namespace engine {

class Drawable;

// One drawable as the renderer drew it in a frame, in drawing order: its
// local space in the design space, the alpha and clipping of the groups above
// it, and its layer (the UI rather than the play field).
struct DrawnItem {
    Drawable* drawable = nullptr;
    Affine2D toDesign;
    float groupAlpha = 1;
    std::optional<Rect> clip;
    bool screen = false;
};

}  // namespace engine
