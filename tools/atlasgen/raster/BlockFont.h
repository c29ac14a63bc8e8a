#pragma once

#include <string_view>

#include "raster/Shape.h"

namespace atlasgen {

// Chunky 5×7 capitals, digits and a few signs, built from rounded cells, for the
// lettering on logos, badges and the prize wheel.
struct TextLayout {
    float cell = 4.0f;     // size of one cell
    float spacing = 1.0f;  // empty cells between letters
};

float TextWidth(std::string_view text, const TextLayout& layout);
float TextHeight(const TextLayout& layout);
// The text with its top-left corner at `origin`.
Shape Text(std::string_view text, Vec2 origin, const TextLayout& layout);
// The text centred on `centre`.
Shape CentredText(std::string_view text, Vec2 centre, const TextLayout& layout);

}  // namespace atlasgen
