/*
 * Draws the picture tinted with color, or nothing when the context returns no region.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/DrawContext.h"

namespace engine {

void RawImage::Draw(DrawContext& context) {
    if (!picture_) return;
    if (const auto region = context.Picture(picture_)) context.Image(*region, LocalRect(), color);
}

}  // namespace engine
