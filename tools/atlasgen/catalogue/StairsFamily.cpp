// The staircase and what stands on it. The game tints every piece of a flight with the
// level's colour, so these are drawn in light greys: white becomes the level colour.
#include "catalogue/Catalogue.h"
#include "catalogue/Palette.h"
#include "catalogue/ShapeKit.h"
#include "raster/Drawing.h"

namespace atlasgen {
namespace {

// 0xde is 222 of 255, so a tinted face keeps about 0.87 of the level colour, while the pure white
// lip shows it in full.
constexpr Color kFace = Hex(0xdedede);
constexpr Color kLip = Hex(0xffffff);
constexpr Color kJoint = Hex(0xb0b0b0);
constexpr Color kShade = Hex(0xc6c6c6);

// A block face filling the whole picture so neighbouring pieces join without a seam.
void BlockFace(Canvas& c, bool lip, float brickWidth) {
    const float w = static_cast<float>(c.Width());
    const float h = static_cast<float>(c.Height());
    c.Fill(Rect(0, 0, w, h), kFace);
    // With a lip the brick rows start at 8, inside the joint that runs from 7 to 8.5 under the
    // white band; without one they start at the very top of the picture.
    const float top = lip ? 8.0f : 0.0f;
    if (lip) {
        c.Fill(Rect(0, 0, w, 7), kLip);
        c.Fill(Rect(0, 7, w, 1.5f), kJoint);
    }
    // Mortar joints every 20 units down, staggered per row.
    int row = 0;
    // The h - 2 limit keeps a joint off the last two units. A 40-high piece with a lip gets one
    // joint, at 24, since the next would be at 44; a 240-high column without a lip gets twelve,
    // from 16 to 236.
    for (float y = top + 16.0f; y < h - 2.0f; y += 20.0f, ++row) c.Fill(Rect(0, y, w, 1.2f), kJoint);
    row = 0;
    for (float y = top; y < h; y += 20.0f, ++row) {
        // Even rows shift by half a brick. With 40-unit bricks on a 40-wide piece, row 0 has its
        // joint at x = 20 and row 1 at x = 0, where the canvas edge cuts off the left half of the
        // line.
        const float offset = (row % 2 == 0) ? brickWidth * 0.5f : 0.0f;
        for (float x = offset; x < w; x += brickWidth)
            c.Fill(Rect(x - 0.6f, y + 1.5f, 1.2f, 16.0f), WithAlpha(kJoint, 0.7f));
    }
    // Painted last so that the dark foot covers the lower ends of the joints.
    c.Fill(Rect(0, h - 3.0f, w, 3.0f), kShade);
}

// The values fill Style by position: ink, outline, line, shadow, highlight, highlightInset.
// Reordering the fields of Style would silently change their meaning here.
Style OrnamentStyle() {
    return Style{Hex(0x2a2a2a), 2.4f, 1.3f, 3.5f, 1.6f, 1.0f};
}

// Coordinates are absolute and must fit the 150 by 72 entry in StairsSprites(). The wheels reach
// 56 + 13 = 69, and the 2.4 outline takes that to 71.4.
void Car(Canvas& c) {
    Drawing d(OrnamentStyle());
    d.Body(
        Poly({{6, 40}, {12, 30}, {40, 26}, {54, 10}, {98, 10}, {116, 28}, {142, 32}, {146, 44}, {144, 56}, {6, 56}}, 3),
        Hex(0xf4f4f4));
    // Windows are details, so they get no ink edge of their own and leave the outer outline alone.
    d.Detail(Poly({{58, 14}, {76, 14}, {76, 28}, {46, 28}}, 1.5f), Hex(0x9aa2ae));
    d.Detail(Poly({{82, 14}, {96, 14}, {110, 28}, {82, 28}}, 1.5f), Hex(0x9aa2ae));
    d.Detail(Line({58, 17}, {64, 17}, 2), WithAlpha(ink::kWhite, 0.8f));
    d.Ink(Line({79, 12}, {79, 54}, 1.4f));
    d.Ink(Line({44, 30}, {44, 54}, 1.2f));
    d.Detail(Box2(84, 34, 92, 36.5f, 1), Hex(0x8a8a8a));
    d.Detail(Box2(52, 34, 60, 36.5f, 1), Hex(0x8a8a8a));
    d.Flat(Box2(136, 36, 145, 42, 2), Hex(0xfff6c8));
    d.Flat(Box2(4, 38, 10, 44, 2), Hex(0xd04040));
    d.Detail(Box2(6, 48, 146, 51, 1.5f), Hex(0xbdbdbd));
    // Added after the body so that the wheels cover its lower edge; each hub follows its own tyre
    // for the same reason.
    for (float x : {34.0f, 118.0f}) {
        d.Body(Circle({x, 56}, 13), Hex(0x3a3a42));
        d.Flat(Circle({x, 56}, 6), Hex(0xcfcfcf));
    }
    d.Render(c);
}

void Bench(Canvas& c) {
    Drawing d(OrnamentStyle());
    for (float x : {14.0f, 80.0f}) {
        d.Flat(Box2(x, 30, x + 5, 50, 1.5f), Hex(0x5a5a60));
        d.Flat(Box2(x - 2, 47, x + 7, 50, 1), Hex(0x5a5a60));
    }
    d.Body(Box2(4, 4, 96, 12, 3), Hex(0xf2f2f2));
    d.Body(Box2(4, 15, 96, 22, 3), Hex(0xf2f2f2));
    // These posts come after the two back slats and so cross in front of them, while the seat
    // added next hides their lower ends from y = 27 down.
    for (float x : {14.0f, 80.0f}) d.Flat(Box2(x, 10, x + 5, 30, 1), Hex(0x5a5a60));
    d.Body(Box2(2, 27, 98, 34, 3), Hex(0xffffff));
    d.Render(c);
}

void StreetLamp(Canvas& c) {
    Drawing d(OrnamentStyle());
    const Color pole = Hex(0x6a6a72);
    d.Body(Box2(12, 186, 36, 196, 3), pole);
    d.Body(Box2(16, 172, 32, 188, 3), pole);
    d.Body(Box2(21, 30, 27, 176, 2), pole);
    d.Flat(Polyline({{24, 32}, {24, 18}, {36, 12}}, 4), pole);
    d.Flat(Circle({24, 96}, 3.5f), pole);
    d.Body(Poly({{10, 24}, {38, 24}, {32, 8}, {16, 8}}, 1.5f), Hex(0x4a4a52));
    d.Flat(Box2(13, 24, 35, 31, 2), Hex(0xfff4c0));
    // The glow fades from 0.6 alpha to nothing, and as a detail it gets no ink line, which would
    // draw a hard edge around the light.
    d.Detail(Ellipse({24, 40}, 20, 10),
             Paint::Radial(WithAlpha(Hex(0xfff4c0), 0.6f), WithAlpha(Hex(0xfff4c0), 0.0f), {24, 34}, 20));
    d.Render(c);
}

void Door(Canvas& c) {
    // Slightly heavier lines than OrnamentStyle(). The 2.6 outline takes the frame's bottom edge
    // from 128 to 130.6, within the sprite's height of 132.
    Drawing d(Style{Hex(0x2a2a2a), 2.6f, 1.4f, 4.0f, 1.8f, 1.0f});
    d.Body(Box2(4, 4, 68, 128, 4), Hex(0xd8d8d8));
    d.Body(Box2(12, 12, 60, 126, 2), Hex(0xf6f6f6));
    d.Detail(Box2(18, 20, 54, 60, 3), Hex(0xe0e0e0));
    d.Detail(Box2(18, 68, 54, 118, 3), Hex(0xe0e0e0));
    d.Ink(Ring({36, 40}, 9, 1.4f));
    d.Flat(Circle({52, 70}, 3.5f), Hex(0xa0a0a0));
    d.Render(c);
}

}  // namespace

// Each entry pairs a name and a size in sprite units with the function that draws it. The block
// pieces adapt to the canvas size, but the ornaments use fixed coordinates, so changing their
// sizes here crops or pads them instead of scaling them.
SpriteList StairsSprites() {
    SpriteList out;
    out.push_back({"step_top", 40, 40, [](Canvas& c) {
                       BlockFace(c, true, 40.0f);
                       // Runs after BlockFace() to dim the upper 2 units of the 7-unit lip.
                       c.Fill(Rect(0, 0, 40, 2.0f), Hex(0xf0f0f0));
                   }});
    out.push_back({"step_mid", 40, 40, [](Canvas& c) { BlockFace(c, true, 40.0f); }});
    out.push_back({"step_column", 40, 240, [](Canvas& c) { BlockFace(c, false, 40.0f); }});
    // 80-unit bricks divide the 720 width into nine per row.
    out.push_back({"step_landing", 720, 40, [](Canvas& c) { BlockFace(c, true, 80.0f); }});
    out.push_back({"qiche", 150, 72, Car});
    out.push_back({"dengzi", 100, 54, Bench});
    out.push_back({"streetLamp", 48, 200, StreetLamp});
    out.push_back({"door", 72, 132, Door});
    return out;
}

}  // namespace atlasgen
