#pragma once

#include <string>
#include <vector>

namespace atlasgen {

struct PackInput {
    std::string name;
    int width = 0;
    int height = 0;
};

struct Placement {
    int page = 0;
    int x = 0;
    int y = 0;
};

struct PageSize {
    int width = 0;
    int height = 0;
};

struct PackResult {
    std::vector<Placement> placements;  // same order as the input
    std::vector<PageSize> pages;
};

// Shelf packing, tallest first. Every rect keeps `gap` empty pixels to its neighbours and
// `gap / 2` (at least 1) to the page border, so sampling never bleeds between sprites.
PackResult Pack(const std::vector<PackInput>& items, int maxPageSize, int gap);

}  // namespace atlasgen
