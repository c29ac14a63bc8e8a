/*
 * Draws sprites at their normal sampling through RenderSprite, then enlarges and blends them onto
 * one opaque checkered sheet.
 */
#include "atlas/Preview.h"

#include <algorithm>

#include "atlas/Generator.h"

namespace atlasgen {

Image ContactSheet(const SpriteList& sprites, int scale, int columns) {
    int cellW = 1;
    int cellH = 1;
    for (const SpriteDef& s : sprites) {
        // The extra 8 leaves 4 pixels on each side, matching the + 4 offsets below. The largest
        // sprite sets the cell size for all.
        cellW = std::max(cellW, s.width * scale + 8);
        cellH = std::max(cellH, s.height * scale + 8);
    }
    const int count = static_cast<int>(sprites.size());
    // At least one column, so an empty list does not divide by zero. Rows round up: 7 sprites in 3
    // columns need 3.
    const int cols = std::max(1, std::min(columns, count));
    const int rows = (count + cols - 1) / cols;
    Image sheet(cols * cellW, std::max(1, rows) * cellH);
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            // Alternate two backdrop tones per cell so light and dark sprites both read.
            const bool alt = ((x / cellW) + (y / cellH)) % 2 == 1;
            std::uint8_t* p = &sheet.rgba[(static_cast<std::size_t>(y) * sheet.width + x) * 4];
            p[0] = alt ? 0x8c : 0x9a;
            p[1] = alt ? 0x98 : 0xa6;
            p[2] = alt ? 0xa8 : 0xb6;
            p[3] = 0xff;
        }
    }
    for (int i = 0; i < count; ++i) {
        const Image img = RenderSprite(sprites[static_cast<std::size_t>(i)]);
        const int ox = (i % cols) * cellW + 4;
        const int oy = (i / cols) * cellH + 4;
        for (int y = 0; y < img.height * scale; ++y) {
            for (int x = 0; x < img.width * scale; ++x) {
                const std::uint8_t* s = &img.rgba[(static_cast<std::size_t>(y / scale) * img.width + x / scale) * 4];
                std::uint8_t* d = &sheet.rgba[(static_cast<std::size_t>(oy + y) * sheet.width + ox + x) * 4];
                const int a = s[3];
                // Alpha 255 replaces the backdrop and 0 keeps it; 200 over 154 at alpha 128 gives
                // 177. The sheet's own alpha stays at 255.
                for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>((s[c] * a + d[c] * (255 - a)) / 255);
            }
        }
    }
    return sheet;
}

}  // namespace atlasgen
