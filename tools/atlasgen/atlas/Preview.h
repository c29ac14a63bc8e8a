#pragma once

#include "atlas/SpriteDef.h"
#include "raster/Image.h"

namespace atlasgen {

// A contact sheet of `sprites`, each enlarged `scale` times (nearest neighbour) on a
// mid-tone backdrop, in a grid `columns` wide: for looking at a family while drawing it.
Image ContactSheet(const SpriteList& sprites, int scale, int columns);

}  // namespace atlasgen
