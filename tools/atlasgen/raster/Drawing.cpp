/*
 * Stores parts in the order they are added and paints them back to front. The adding calls only
 * record shape, paint and flags, and the transforms return changed copies. Shadow and highlight
 * are worked out in Render from the final geometry, so a mirrored drawing is still lit from the
 * upper left.
 */
#include "raster/Drawing.h"

namespace atlasgen {
namespace {

constexpr unsigned kFull = kLined | kShaded | kHighlit | kSilhouette;

// A point at x = 3 mirrored about 10 lands at 17; the radius needs no change.
Paint MirrorPaint(Paint p, float axisX) {
    p.start.x = 2.0f * axisX - p.start.x;
    p.end.x = 2.0f * axisX - p.end.x;
    return p;
}

}  // namespace

Drawing& Drawing::Body(const Shape& shape, Color color) {
    return Add({shape, Paint::Solid(color), kFull});
}
Drawing& Drawing::Body(const Shape& shape, const Paint& paint) {
    return Add({shape, paint, kFull});
}
Drawing& Drawing::Flat(const Shape& shape, Color color) {
    return Add({shape, Paint::Solid(color), kLined | kSilhouette});
}
Drawing& Drawing::Detail(const Shape& shape, Color color) {
    return Add({shape, Paint::Solid(color), 0});
}
Drawing& Drawing::Detail(const Shape& shape, const Paint& paint) {
    return Add({shape, paint, 0});
}
// The ink colour is copied here, so changing it later through MutableStyle reaches the outlines
// but not these parts.
Drawing& Drawing::Ink(const Shape& shape) {
    return Add({shape, Paint::Solid(style_.ink), 0});
}

Drawing& Drawing::Add(Part part) {
    parts_.push_back(std::move(part));
    return *this;
}

// Takes only the parts; they are drawn with this drawing's style, not the other's.
Drawing& Drawing::Append(const Drawing& other) {
    parts_.insert(parts_.end(), other.parts_.begin(), other.parts_.end());
    return *this;
}

Drawing Drawing::Mirrored(float axisX) const {
    Drawing out(style_);
    for (const Part& p : parts_) out.parts_.push_back({p.shape.MirroredX(axisX), MirrorPaint(p.paint, axisX), p.flags});
    return out;
}

Drawing Drawing::Translated(Vec2 offset) const {
    Drawing out(style_);
    for (Part p : parts_) {
        p.shape = p.shape.Moved(offset);
        p.paint.start = p.paint.start + offset;
        p.paint.end = p.paint.end + offset;
        out.parts_.push_back(std::move(p));
    }
    return out;
}

// The style scales too, which keeps outlines and bands in proportion.
Drawing Drawing::Scaled(float factor, Vec2 pivot) const {
    Drawing out(style_.Scaled(factor));
    for (Part p : parts_) {
        p.shape = p.shape.Scaled(factor, pivot);
        p.paint.start = pivot + (p.paint.start - pivot) * factor;
        p.paint.end = pivot + (p.paint.end - pivot) * factor;
        p.paint.radius *= factor;
        out.parts_.push_back(std::move(p));
    }
    return out;
}

void Drawing::Render(Canvas& canvas) const {
    if (style_.rimWidth > 0) {
        for (const Part& p : parts_) {
            if (p.flags & kSilhouette) canvas.Fill(p.shape.Inflated(style_.outline + style_.rimWidth), style_.rim);
        }
    }
    // A pass of its own, after every rim and before any part, so no rim covers a neighbour's
    // outline.
    for (const Part& p : parts_) {
        if (p.flags & kSilhouette) canvas.Fill(p.shape.Inflated(style_.outline), style_.ink);
    }
    const Vec2 toShadow = Normalized({0.55f, 1.0f});
    for (const Part& p : parts_) {
        if (p.flags & kLined) canvas.Fill(p.shape.Inflated(style_.line), style_.ink);
        const Box b = p.shape.Bounds();
        // Small parts get proportionally thinner bands so they never turn all shadow.
        const float size = std::min(b.x1 - b.x0, b.y1 - b.y0);
        // With the default style, a part 10 units across its shorter side gets min(4, 3) = 3.
        const float shadow = std::min(style_.shadow, size * 0.3f);
        const float highlight = std::min(style_.highlight, size * 0.18f);
        const Shape& s = p.shape;
        const Paint& paint = p.paint;
        const unsigned flags = p.flags;
        const float inset = style_.highlightInset;
        canvas.Fill(s, [&, toShadow](Vec2 q) {
            const Color base = paint.At(q);
            // In shadow when a step to the lower right leaves the shape; tested first, so shadow
            // wins over highlight.
            if ((flags & kShaded) && s.Distance(q + toShadow * shadow) > 0.0f) return ShadowOf(base);
            // The last test keeps a strip of base colour, `inset` wide, between the edge and the
            // highlight.
            if ((flags & kHighlit) && s.Distance(q - toShadow * (highlight + inset)) > 0.0f && s.Distance(q) < -inset) {
                return HighlightOf(base);
            }
            return base;
        });
    }
}

}  // namespace atlasgen
