#pragma once

#include <functional>
#include <string>
#include <vector>

#include "raster/Canvas.h"

namespace atlasgen {

// One atlas entry: its name as the game asks for it, its natural size in layout units
// (one unit per pixel) and how to draw it.
struct SpriteDef {
    std::string name;
    int width = 0;
    int height = 0;
    std::function<void(Canvas&)> draw;
};

using SpriteList = std::vector<SpriteDef>;

inline void Extend(SpriteList& into, SpriteList more) {
    for (SpriteDef& s : more) into.push_back(std::move(s));
}

}  // namespace atlasgen
