/*
 * Converts the clip centre and size to a corner-based rectangle while clipping is on.
 */
#include "engine/ui/Panel.h"

namespace engine {

std::optional<Rect> Panel::GroupClip() const {
    if (!clipping) return std::nullopt;
    return Rect{clipCenter.x - clipSize.x / 2, clipCenter.y - clipSize.y / 2, clipSize.x, clipSize.y};
}

}  // namespace engine
