// Things to collect: coins, treasure boxes and helmets.
#include "catalogue/Catalogue.h"
#include "catalogue/Palette.h"
#include "catalogue/ShapeKit.h"
#include "raster/Drawing.h"

namespace atlasgen {
namespace {

// A gold coin seen face on, with a star stamped in it.
void Coin(Drawing& d, Vec2 c, float r) {
    // All parts are fractions of r, but the outline widths come from the Style of d, so a caller
    // that changes r should choose a Style to match.
    d.Body(Circle(c, r), pal::kGold);
    d.Detail(Ring(c, r * 0.72f, r * 0.12f), ShadowOf(pal::kGold));
    // The star's points reach 0.48 r, which leaves a gap to the ring at 0.72 r.
    d.Detail(Star(c, r * 0.48f, r * 0.22f, 5), Darker(pal::kGold, 0.12f));
    d.Detail(
        Ellipse(c + Vec2{-r * 0.42f, -r * 0.42f}, r * 0.22f, r * 0.12f).Rotated(-45, c + Vec2{-r * 0.42f, -r * 0.42f}),
        WithAlpha(ink::kWhite, 0.85f));
}

// A coin seen edge on, for piles.
void FlatCoin(Drawing& d, Vec2 c, float rx) {
    // The darker ellipse sits 0.18 rx lower and shows below the face as the coin's thickness. For
    // rx 26 that is an edge of about 4.7 units.
    d.Body(Ellipse(c + Vec2{0, rx * 0.18f}, rx, rx * 0.42f), Darker(pal::kGold, 0.2f));
    d.Body(Ellipse(c, rx, rx * 0.42f), pal::kGold);
    d.Detail(Ellipse(c, rx * 0.6f, rx * 0.24f), HighlightOf(pal::kGold));
}

// Draws the box on a 48 by 50 grid and multiplies every coordinate by k, so 2.5 gives the 120 by
// 125 sprite. The Style is scaled by the same k to keep the outlines in proportion. Parts go from
// back to front, and the lid is the main thing that differs between open and closed.
void TreasureBox(Canvas& c, bool open, float k) {
    Drawing d(Style{ink::kOutline, 2.6f, 1.4f, 4.0f, 1.8f, 1.0f}.Scaled(k));
    auto B = [k](float x0, float y0, float x1, float y1, float r) {
        return Box2(x0 * k, y0 * k, x1 * k, y1 * k, r * k);
    };
    const Color wood = pal::kBrown;
    const Color trim = pal::kGold;
    if (open) {
        // The glow comes first so that the lid and coins lie over it. The gradient fades to
        // nothing at the same radius as the circle, which leaves no hard rim.
        d.Detail(Circle({24 * k, 18 * k}, 20 * k),
                 Paint::Radial(WithAlpha(pal::kYellow, 0.9f), WithAlpha(pal::kYellow, 0.0f), {24 * k, 18 * k}, 20 * k));
        // The lid thrown back: we see its dark inside above the box.
        const Shape lid = Poly({{5 * k, 22 * k}, {43 * k, 22 * k}, {46 * k, 4 * k}, {2 * k, 4 * k}}, 1.5f * k);
        d.Body(lid, wood);
        d.Detail(Poly({{9 * k, 20 * k}, {39 * k, 20 * k}, {41 * k, 8 * k}, {7 * k, 8 * k}}, 1.0f * k),
                 Darker(wood, 0.5f));
        d.Flat(Box2(2 * k, 3 * k, 46 * k, 7 * k, 1.5f * k), trim);
        // The coins must come before the box front. The first one reaches down to about y 21.6,
        // and the trim band from y 20 then hides its lower edge, so it seems to lie inside.
        FlatCoin(d, {17 * k, 18 * k}, 6 * k);
        FlatCoin(d, {30 * k, 17 * k}, 6 * k);
        FlatCoin(d, {24 * k, 14 * k}, 5 * k);
    }
    d.Body(B(4, 22, 44, 46, 3), wood);
    for (float x : {8.0f, 36.0f}) d.Flat(B(x, 22, x + 4, 46, 1), trim);
    if (!open) {
        // The closed lid is the upper part of an ellipse, from y 11 to the cut at 23. The cut lies
        // one unit below the top of the box at 22, so no gap opens between them.
        d.Body(Ellipse({24 * k, 22 * k}, 20 * k, 11 * k) & Above(23 * k), wood);
        // Covers the seam between lid and box.
        d.Flat(B(4, 20, 44, 25, 2), trim);
        for (float x : {8.0f, 36.0f})
            d.Detail((Ellipse({24 * k, 22 * k}, 20 * k, 11 * k) & Above(20 * k)) & B(x, 8, x + 4, 24, 0), trim);
    } else {
        d.Flat(B(4, 20, 44, 25, 2), trim);
    }
    // The lock plate and keyhole come last, over the band, whether the box is open or closed.
    d.Flat(B(20, 22, 28, 32, 2), trim);
    d.Detail(Circle({24 * k, 27 * k}, 1.6f * k), ink::kOutline);
    d.Render(c);
}

// Takes c as a point near the brim, not the middle of the picture. The shape runs from 0.85 r
// above c to 0.18 r below it and 1.15 r to each side. With c at (23, 19) and r 18 it spans about x
// 2.3 to 43.7 and y 3.7 to 22.2, which fits the 46 by 28 sprite before outlines.
void Helmet(Drawing& d, Vec2 c, float r, Color shell) {
    d.Body(Circle(c + Vec2{0, r * 0.15f}, r) & Above(c.y + r * 0.05f), shell);
    // The brim starts 0.1 r above the flat cut of the dome and so hides that edge.
    d.Body(Box2(c.x - r * 1.15f, c.y - r * 0.05f, c.x + r * 1.15f, c.y + r * 0.18f, r * 0.1f), Darker(shell, 0.15f));
    d.Detail(Line(c + Vec2{-r * 0.55f, -r * 0.45f}, c + Vec2{-r * 0.25f, -r * 0.62f}, r * 0.12f),
             WithAlpha(ink::kWhite, 0.7f));
    d.Flat(Star(c + Vec2{r * 0.1f, -r * 0.4f}, r * 0.28f, r * 0.12f, 5), pal::kYellow);
}

}  // namespace

// Each entry carries its name, its canvas size and a function that draws it. Coordinates are in
// canvas units, so a new size also needs new positions and, for coins and helmets, a new Style.
SpriteList PickupSprites() {
    SpriteList out;
    out.push_back({"coin", 34, 34, [](Canvas& c) {
                       Drawing d(Style{ink::kOutline, 2.2f, 1.2f, 3.0f, 1.4f, 0.8f});
                       Coin(d, {17, 17}, 13.5f);
                       d.Render(c);
                   }});
    out.push_back({"coin_icon", 52, 52, [](Canvas& c) {
                       Drawing d(Style{ink::kOutline, 3.0f, 1.6f, 4.5f, 2.0f, 1.2f});
                       Coin(d, {26, 26}, 21.0f);
                       d.Render(c);
                   }});
    out.push_back({"jinbidui", 150, 112, [](Canvas& c) {
                       Drawing d(Style{ink::kOutline, 3.0f, 1.5f, 4.0f, 1.8f, 1.0f});
                       const Vec2 piles[] = {{40, 92}, {70, 96}, {104, 92}, {56, 80}, {88, 80}, {72, 64}};
                       // Bottom row first, then the middle two, then the top one, so that upper
                       // coins overlap lower ones.
                       for (Vec2 p : piles) FlatCoin(d, p, 26);
                       // A separate stack, also built upwards: y 82, 74, 66.
                       for (float y : {82.0f, 74.0f, 66.0f}) FlatCoin(d, {124, y}, 16);
                       Coin(d, {28, 56}, 18);
                       Coin(d, {110, 44}, 16);
                       Coin(d, {72, 34}, 20);
                       d.Render(c);
                   }});
    out.push_back({"treasure_box", 48, 50, [](Canvas& c) { TreasureBox(c, false, 1.0f); }});
    out.push_back({"treasure_box_open", 48, 50, [](Canvas& c) { TreasureBox(c, true, 1.0f); }});
    out.push_back({"treasure_box_big", 120, 125, [](Canvas& c) { TreasureBox(c, false, 2.5f); }});
    out.push_back({"helmet", 46, 28, [](Canvas& c) {
                       Drawing d(Style{ink::kOutline, 2.2f, 1.2f, 3.0f, 1.4f, 0.8f});
                       Helmet(d, {23, 19}, 18, pal::kOlive);
                       d.Render(c);
                   }});
    out.push_back({"datoukui", 150, 100, [](Canvas& c) {
                       Drawing d(Style{ink::kOutline, 4.0f, 2.0f, 8.0f, 3.0f, 2.0f});
                       Helmet(d, {75, 66}, 60, pal::kOlive);
                       d.Render(c);
                   }});
    out.push_back(
        {"helmet_slot_empty", 48, 40, [](Canvas& c) {
             Drawing d(Style{WithAlpha(ink::kOutline, 0.6f), 2.0f, 1.0f, 0.0f, 0.0f, 0.0f});
             d.Add({Circle({24, 20}, 17.5f), Paint::Solid(WithAlpha(ink::kOutline, 0.35f)), kSilhouette});
             // The helmet mark needs its own Drawing because its outline colour differs from that
             // of the disc, and a Drawing takes one Style.
             Drawing h(Style{WithAlpha(Hex(0x8a8fa0), 0.9f), 1.5f, 0.0f, 0.0f, 0.0f, 0.0f});
             h.Add({Circle({24, 24}, 12) & Above(22), Paint::Solid(WithAlpha(Hex(0x5a5f70), 0.9f)), kSilhouette});
             // The brim starts at y 21, one unit above the dome's cut at 22, to join the two.
             h.Add({Box2(10, 21, 38, 25, 1.5f), Paint::Solid(WithAlpha(Hex(0x5a5f70), 0.9f)), kSilhouette});
             // The disc must be rendered before the helmet, or it would tint it.
             d.Render(c);
             h.Render(c);
         }});
    // Keeps the 48 by 40 canvas of helmet_slot_empty, so the two pictures can take each other's
    // place.
    out.push_back({"helmet_slot_full", 48, 40, [](Canvas& c) {
                       Drawing d(Style{ink::kOutline, 2.2f, 1.2f, 3.0f, 1.4f, 0.8f});
                       Helmet(d, {24, 25}, 17, pal::kOlive);
                       d.Render(c);
                   }});
    return out;
}

}  // namespace atlasgen
