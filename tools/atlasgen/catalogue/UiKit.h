#pragma once

#include "raster/Drawing.h"

namespace atlasgen {

// Pieces every screen shares, in one style: chunky outlined shapes with a darker base
// under them, like buttons pressed out of plastic.
Style UiStyle(float scale = 1.0f);

// A raised button or plate filling (x0, y0)…(x1, y1): face, base and a top shine.
void Raised(Drawing& d, float x0, float y0, float x1, float y1, float radius, Color face, float depth = 8.0f);
// A framed card: rim colour around an inner field.
void Card(Drawing& d, float x0, float y0, float x1, float y1, float radius, Color rim, Color field, float rimWidth);

}  // namespace atlasgen
