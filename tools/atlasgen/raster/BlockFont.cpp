/*
 * Turns strings into a single Shape that can be filled, outlined or shaded like any other. Text()
 * looks up each character in a table of 5 by 7 cell patterns, collects a square for every filled
 * cell, then unites the squares and rounds the result. The measuring functions use the same cell
 * size and spacing as Text(), and CentredText() relies on that agreement to find its origin. A
 * change to the character advance must therefore be made in both places.
 */
#include "raster/BlockFont.h"

#include <array>
#include <vector>

namespace atlasgen {
namespace {

// Every row string must hold five characters and all seven rows must be given, because Text()
// indexes them without checking lengths or null pointers.
struct Glyph {
    char c;
    std::array<const char*, 7> rows;
};

// '#' marks a filled cell.
constexpr Glyph kGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"}},
    {'J', {"  ###", "    #", "    #", "    #", "#   #", "#   #", " ### "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "# #  ", "  #  ", "  #  ", "  #  ", "#####"}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {" ### ", "#    ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "    #", " ### "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {' ', {"     ", "     ", "     ", "     ", "     ", "     ", "     "}},
};

// Folds a to z into capitals, since the table has no lower-case patterns. Returns nullptr for a
// character without an entry, which callers have to test.
const Glyph* Find(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const Glyph& g : kGlyphs) {
        if (g.c == c) return &g;
    }
    return nullptr;
}

}  // namespace

// Spacing counts only between letters: two characters with cell 4 and spacing 1 give (10 + 1) * 4
// = 44. Empty text returns early because the formula would yield a negative width. The count is in
// bytes, so a multi-byte UTF-8 character takes several places, just as it does in Text().
float TextWidth(std::string_view text, const TextLayout& layout) {
    if (text.empty()) return 0.0f;
    const auto n = static_cast<float>(text.size());
    return (n * 5.0f + (n - 1.0f) * layout.spacing) * layout.cell;
}

// The height of one line; Text() does not break lines, so the text itself plays no part.
float TextHeight(const TextLayout& layout) {
    return 7.0f * layout.cell;
}

Shape Text(std::string_view text, Vec2 origin, const TextLayout& layout) {
    std::vector<Shape> cells;
    const float c = layout.cell;
    // Square cells that overlap a little fuse into strokes; rounding the union afterwards
    // softens the corners without notching the joins.
    const float grow = c * 0.06f;
    // Each square is drawn smaller by `round`, because the final inflation adds that much back.
    // For a cell of 4, grow is 0.24 and round 0.64: the square starts 0.4 inside its cell with
    // side 3.2, and after inflation spans -0.24 to 4.24, overlapping its neighbours by 0.48.
    const float round = c * 0.16f;
    float x = origin.x;
    for (char ch : text) {
        // A character without a pattern adds no squares but still advances x, so it leaves a gap
        // and the drawn text keeps to the width TextWidth() reports.
        if (const Glyph* g = Find(ch)) {
            for (int row = 0; row < 7; ++row) {
                for (int col = 0; col < 5; ++col) {
                    if (g->rows[static_cast<std::size_t>(row)][col] != '#') continue;
                    cells.push_back(Rect(x + static_cast<float>(col) * c - grow + round,
                                         origin.y + static_cast<float>(row) * c - grow + round,
                                         c + 2.0f * (grow - round), c + 2.0f * (grow - round)));
                }
            }
        }
        x += (5.0f + layout.spacing) * c;
    }
    // Inflating the union instead of the single squares rounds the outer corners of a whole
    // stroke.
    return UnionOf(cells).Inflated(round);
}

// Text 44 wide and 28 high centred on (100, 50) starts at (78, 36). The small overhang from `grow`
// is equal on opposite sides, so it does not shift the centre.
Shape CentredText(std::string_view text, Vec2 centre, const TextLayout& layout) {
    return Text(text, {centre.x - TextWidth(text, layout) * 0.5f, centre.y - TextHeight(layout) * 0.5f}, layout);
}

}  // namespace atlasgen
