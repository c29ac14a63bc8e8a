/*
 * Places rectangles on pages in rows, called shelves, from left to right and top to bottom. Items
 * are sorted through an index list, so each placement still lands at its input position.
 */
#include "atlas/Packer.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace atlasgen {

PackResult Pack(const std::vector<PackInput>& items, int maxPageSize, int gap) {
    const int margin = std::max(1, gap / 2);
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (items[a].height != items[b].height) return items[a].height > items[b].height;
        if (items[a].width != items[b].width) return items[a].width > items[b].width;
        // The name breaks ties, so equal sizes pack the same way whatever the input order.
        return items[a].name < items[b].name;
    });

    PackResult result;
    result.placements.resize(items.size());
    int page = -1;
    int shelfY = 0;
    int shelfHeight = 0;
    int cursorX = 0;
    auto newPage = [&] {
        ++page;
        result.pages.push_back({0, 0});
        shelfY = margin;
        shelfHeight = 0;
        cursorX = margin;
    };
    newPage();
    for (std::size_t idx : order) {
        const PackInput& it = items[idx];
        if (it.width + 2 * margin > maxPageSize || it.height + 2 * margin > maxPageSize) {
            throw std::runtime_error("sprite too large for a page: " + it.name);
        }
        if (cursorX + it.width + margin > maxPageSize) {  // next shelf
            // Sorting by height makes a shelf's first item its tallest, so later items on it
            // cannot overrun the page bottom.
            shelfY += shelfHeight + gap;
            shelfHeight = 0;
            cursorX = margin;
        }
        if (shelfY + it.height + margin > maxPageSize) newPage();
        result.placements[idx] = {page, cursorX, shelfY};
        PageSize& size = result.pages.back();
        // Pages grow only as far as used. With gap 2, two 10 x 10 items sit at x 1 and 13, giving
        // a width of 24.
        size.width = std::max(size.width, cursorX + it.width + margin);
        size.height = std::max(size.height, shelfY + it.height + margin);
        cursorX += it.width + gap;
        shelfHeight = std::max(shelfHeight, it.height);
    }
    return result;
}

}  // namespace atlasgen
