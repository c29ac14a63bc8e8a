/*
 * Paints shapes into a fine grid of float samples and averages that grid down to 8-bit pixels.
 * Every Fill() ends in the shader version, which blends over what is already there, so the order
 * of calls decides what lies on top. Samples hold premultiplied colour so that blending and
 * averaging stay plain sums. Resolve() converts back to straight colour and leaves the grid
 * unchanged.
 */
#include "raster/Canvas.h"

#include <cmath>

namespace atlasgen {

// All zeros means fully transparent. The cast comes first so that the whole product is computed in
// size_t rather than int.
Canvas::Canvas(int width, int height, int supersample)
    : width_(width),
      height_(height),
      ss_(supersample),
      premultiplied_(static_cast<std::size_t>(width) * height * supersample * supersample * 4, 0.0f) {}

void Canvas::Fill(const Shape& shape, Color color) {
    Fill(shape, [color](Vec2) { return color; });
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
    Fill(shape, [&paint](Vec2 p) { return paint.At(p); });
}

void Canvas::Fill(const Shape& shape, const std::function<Color(Vec2)>& shader) {
    const Box b = shape.Bounds().Intersect(Box{0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)});
    if (b.IsEmpty()) return;
    const int sw = width_ * ss_;
    const int sh = height_ * ss_;
    const float inv = 1.0f / static_cast<float>(ss_);
    // One extra sample on each side absorbs rounding at the bounds, and the clamp keeps the
    // indices inside the buffer.
    const int ix0 = std::max(0, static_cast<int>(std::floor(b.x0 * ss_)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(b.y0 * ss_)) - 1);
    const int ix1 = std::min(sw, static_cast<int>(std::ceil(b.x1 * ss_)) + 1);
    const int iy1 = std::min(sh, static_cast<int>(std::ceil(b.y1 * ss_)) + 1);
    for (int iy = iy0; iy < iy1; ++iy) {
        for (int ix = ix0; ix < ix1; ++ix) {
            const Vec2 p{(static_cast<float>(ix) + 0.5f) * inv, (static_cast<float>(iy) + 0.5f) * inv};
            if (shape.Distance(p) > 0.0f) continue;
            const Color c = shader(p);
            if (c.a <= 0.0f) continue;
            float* d = &premultiplied_[(static_cast<std::size_t>(iy) * sw + ix) * 4];
            // Source-over blending: half-transparent white on an empty sample stores 0.5 in all
            // four channels.
            const float k = 1.0f - c.a;
            d[0] = c.r * c.a + d[0] * k;
            d[1] = c.g * c.a + d[1] * k;
            d[2] = c.b * c.a + d[2] * k;
            d[3] = c.a + d[3] * k;
        }
    }
}

Image Canvas::Resolve() const {
    Image out(width_, height_);
    const int sw = width_ * ss_;
    const float n = static_cast<float>(ss_ * ss_);
    auto toByte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            float acc[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            for (int sy = 0; sy < ss_; ++sy) {
                const float* row = &premultiplied_[(static_cast<std::size_t>(y * ss_ + sy) * sw + x * ss_) * 4];
                // sx runs over floats, not samples, so sx % 4 picks the channel.
                for (int sx = 0; sx < ss_ * 4; ++sx) acc[sx % 4] += row[sx];
            }
            std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * width_ + x) * 4];
            const float a = acc[3] / n;
            o[3] = toByte(a);
            if (o[3] == 0) continue;  // fully transparent pixels stay (0, 0, 0, 0)
            // Dividing by the summed alpha undoes the premultiplication, and the sample count
            // cancels out. A pixel half covered by opaque red gets alpha 128 and red 255, not a
            // darkened red. The check above also rules out division by zero.
            o[0] = toByte(acc[0] / acc[3]);
            o[1] = toByte(acc[1] / acc[3]);
            o[2] = toByte(acc[2] / acc[3]);
        }
    }
    return out;
}

}  // namespace atlasgen
