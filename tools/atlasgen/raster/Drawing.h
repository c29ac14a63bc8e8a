#pragma once

#include <vector>

#include "raster/Canvas.h"

namespace atlasgen {

// The house style: one dark outline around the silhouette, thinner lines between parts,
// and per part one shadow band (lower right) and one highlight band (upper left).
struct Style {
    Color ink = ink::kOutline;
    float outline = 3.0f;
    float line = 1.6f;
    float shadow = 4.0f;
    float highlight = 2.2f;
    float highlightInset = 1.0f;
    // A light band around the outline, for figures that must read on dark
    // walls and light steps alike: the band against the dark, the outline
    // inside it against the light. None when 0.
    float rimWidth = 0.0f;
    Color rim = ink::kWhite;

    Style Scaled(float k) const {
        return {ink, outline * k, line * k, shadow * k, highlight * k, highlightInset * k, rimWidth * k, rim};
    }
};

enum PartFlag : unsigned {
    kLined = 1u,       // its own outline, drawn just before it
    kShaded = 2u,      // shadow band
    kHighlit = 4u,     // highlight band
    kSilhouette = 8u,  // contributes to the thick outer outline
};

struct Part {
    Shape shape;
    Paint paint;
    unsigned flags = 0;
};

// An ordered list of parts, drawn back to front.
class Drawing {
public:
    explicit Drawing(Style style = {}) : style_(style) {}

    // A solid piece with the full treatment.
    Drawing& Body(const Shape& shape, Color color);
    Drawing& Body(const Shape& shape, const Paint& paint);
    // Outlined and part of the silhouette, but flat (small pieces that shading would swamp).
    Drawing& Flat(const Shape& shape, Color color);
    // Painted on top with nothing else: eyes, stripes, stitches.
    Drawing& Detail(const Shape& shape, Color color);
    Drawing& Detail(const Shape& shape, const Paint& paint);
    // Dark line work in the outline colour.
    Drawing& Ink(const Shape& shape);
    Drawing& Add(Part part);
    Drawing& Append(const Drawing& other);

    // Mirrors every part about x = axisX; light keeps coming from the upper left.
    Drawing Mirrored(float axisX) const;
    Drawing Translated(Vec2 offset) const;
    Drawing Scaled(float factor, Vec2 pivot) const;

    const Style& GetStyle() const { return style_; }
    Style& MutableStyle() { return style_; }
    void Render(Canvas& canvas) const;

private:
    Style style_;
    std::vector<Part> parts_;
};

}  // namespace atlasgen
